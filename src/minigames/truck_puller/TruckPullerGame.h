#pragma once
#include "framework/MiniGameDescriptor.h"

namespace minigames {

// Truck Puller as the rest of the game knows it.
extern const framework::MiniGameDescriptor TRUCK_PULLER;

}  // namespace minigames
