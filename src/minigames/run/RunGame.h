#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Run as the rest of the game knows it.
extern const framework::MiniGameDescriptor RUN;

}  // namespace minigames
