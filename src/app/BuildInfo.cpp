#include "app/BuildInfo.h"

// Written by the build on every run (cmake/BuildCommit.cmake), rewritten only when the commit
// changes, so this is the one file that recompiles.
#if __has_include("PartyCommit.h")
#include "PartyCommit.h"
#endif
#ifndef PARTY_COMMIT
#define PARTY_COMMIT "unknown"
#endif

namespace app {
const char* GameVersion() { return "0.1.0"; }
const char* GameCommit() { return PARTY_COMMIT; }
}  // namespace app
