#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Chicken Catch as the rest of the game knows it.
extern const framework::MiniGameDescriptor CHICKEN_CATCH;

}  // namespace minigames
