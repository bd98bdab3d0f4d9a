#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Alive as the rest of the game knows it.
extern const framework::MiniGameDescriptor ALIVE;

}  // namespace minigames
