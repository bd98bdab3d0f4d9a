#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Paint Ball as the rest of the game knows it.
extern const framework::MiniGameDescriptor PAINT_BALL;

}  // namespace minigames
