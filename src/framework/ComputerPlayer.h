#pragma once
#include <glm/vec2.hpp>

namespace framework {

// What a seat's controls do on one fixed step: the stick (length at most 1) and whether the
// seat's button is held.
struct SeatCommand {
    glm::vec2 stick{0.0f};
    bool tab = false;
};

// The mind of a computer seat. Once per fixed step the seat's player asks it what to do and
// feeds the answer through the same hooks a person's stick and button reach (Joystick, Tab,
// UnTab), so the computer can do nothing a person could not: swapping it for a script that
// gives the same commands plays the same match.
class ComputerPlayer {
public:
    virtual ~ComputerPlayer() = default;
    // One fixed step of dt seconds.
    virtual SeatCommand Decide(float dt) = 0;
};

}  // namespace framework
