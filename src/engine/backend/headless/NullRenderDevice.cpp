/*
 * Records how many commands the latest list holds, replacing the earlier count.
 */
#include "engine/backend/headless/NullRenderDevice.h"

#include "engine/render/DrawList.h"

namespace engine {

void NullRenderDevice::Draw(const DrawList& list) { lastCalls_ = static_cast<int>(list.commands().size()); }

}  // namespace engine
