/*
 * Keeps the game list in one function-local vector of borrowed descriptor pointers; lookup is a
 * linear scan that skips null entries.
 */
#include "framework/MiniGameDescriptor.h"

#include <vector>

namespace framework {

namespace {
std::vector<const MiniGameDescriptor*>& Installed() {
    static std::vector<const MiniGameDescriptor*> games;
    return games;
}
}  // namespace

// Replaces the whole list, so a span taken earlier from All must not be used afterwards.
void MiniGames::Install(std::span<const MiniGameDescriptor* const> games) {
    Installed().assign(games.begin(), games.end());
}

std::span<const MiniGameDescriptor* const> MiniGames::All() { return Installed(); }

const MiniGameDescriptor* MiniGames::Find(core::GameState state) {
    for (const MiniGameDescriptor* d : Installed())
        if (d && d->state == state) return d;
    return nullptr;
}

}  // namespace framework
