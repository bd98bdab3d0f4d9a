#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Faster as the rest of the game knows it.
extern const framework::MiniGameDescriptor FASTER;

}  // namespace minigames
