#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Snow Ball as the rest of the game knows it.
extern const framework::MiniGameDescriptor SNOW_BALL;

}  // namespace minigames
