#include "app/BuildInfo.h"

namespace app {
const char* GameVersion() { return "0.1.0"; }
}  // namespace app
