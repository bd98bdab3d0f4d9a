#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Slam Dunk as the rest of the game knows it.
extern const framework::MiniGameDescriptor SLAM_DUNK;

}  // namespace minigames
