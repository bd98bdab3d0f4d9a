#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Ninja Warrior as the rest of the game knows it.
extern const framework::MiniGameDescriptor NINJA_WARRIOR;

}  // namespace minigames
