#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Capture Flag as the rest of the game knows it.
extern const framework::MiniGameDescriptor CAPTURE_FLAG;

}  // namespace minigames
