#pragma once

namespace app {
// The game's version text, shown in the settings and printed by --version.
const char* GameVersion();
// The commit the program was built from (git describe of the source tree, "-dirty" when it had
// changes), or "unknown" outside a git checkout.
const char* GameCommit();
}  // namespace app
