#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Racing as the rest of the game knows it.
extern const framework::MiniGameDescriptor RACING_BOIZ;

}  // namespace minigames
