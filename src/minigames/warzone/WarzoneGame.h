#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Warzone as the rest of the game knows it.
extern const framework::MiniGameDescriptor WARZONE;

}  // namespace minigames
