#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Soccer as the rest of the game knows it.
extern const framework::MiniGameDescriptor SOCCER;

}  // namespace minigames
