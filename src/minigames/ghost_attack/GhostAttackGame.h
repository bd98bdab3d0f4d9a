#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Ghost Attack as the rest of the game knows it.
extern const framework::MiniGameDescriptor GHOST_ATTACK;

}  // namespace minigames
