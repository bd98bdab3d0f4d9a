#pragma once
#include <glm/vec2.hpp>

#include <cstdint>

#include "engine/core/Random.h"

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
//
// Each mind draws from a random stream of its own, seeded from the computer players' stream when
// the mind is made, so what one seat draws never changes what another decides.
class ComputerPlayer {
public:
    virtual ~ComputerPlayer() = default;
    // One fixed step of dt seconds.
    virtual SeatCommand Decide(float dt) = 0;

protected:
    // Seeds this mind's stream with one draw from `computerStream`.
    explicit ComputerPlayer(engine::Random& computerStream) : random_(SeedFrom(computerStream)) {}
    ComputerPlayer() = default;
    engine::Random& random() { return random_; }

private:
    static uint64_t SeedFrom(engine::Random& stream) {
        const uint64_t high = stream.NextUInt();  // two statements: the order of the draws is fixed
        return (high << 32) | stream.NextUInt();
    }
    engine::Random random_;
};

}  // namespace framework
