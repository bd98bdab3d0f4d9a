#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Shockwave as the rest of the game knows it.
extern const framework::MiniGameDescriptor SHOCKWAVE;

}  // namespace minigames
