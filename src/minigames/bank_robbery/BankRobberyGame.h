#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Bank Robbery as the rest of the game knows it.
extern const framework::MiniGameDescriptor BANK_ROBBERY;

}  // namespace minigames
