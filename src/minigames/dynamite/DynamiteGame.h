#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Dynamite as the rest of the game knows it.
extern const framework::MiniGameDescriptor DYNAMITE;

}  // namespace minigames
