#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// My Gold as the rest of the game knows it.
extern const framework::MiniGameDescriptor MY_GOLD;

}  // namespace minigames
