#pragma once

namespace app {
// The game's version text, shown in the settings and printed by --version.
const char* GameVersion();
}  // namespace app
