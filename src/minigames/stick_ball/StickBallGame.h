#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Stick Ball as the rest of the game knows it.
extern const framework::MiniGameDescriptor STICK_BALL;

}  // namespace minigames
