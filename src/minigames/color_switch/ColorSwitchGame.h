#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Color Switch as the rest of the game knows it.
extern const framework::MiniGameDescriptor COLOR_SWITCH;

}  // namespace minigames
