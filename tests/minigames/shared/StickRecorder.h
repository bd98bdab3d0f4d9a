#pragma once
// Proves a computer seat acts only through its stick and button: record what each computer
// seat's mind commands on every fixed step, then play the same seed again with scripts that only
// repeat those commands in place of the minds. The same match must come out.
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/ComputerPlayer.h"
#include "framework/PlayerBase.h"

namespace minigame_kit {

class StickRecorder : public framework::ComputerPlayer {
public:
    explicit StickRecorder(framework::ComputerPlayer& mind) : mind_(&mind) {}
    framework::SeatCommand Decide(float dt) override {
        commands.push_back(mind_->Decide(dt));
        return commands.back();
    }
    std::vector<framework::SeatCommand> commands;

private:
    framework::ComputerPlayer* mind_;
};

class StickScript : public framework::ComputerPlayer {
public:
    explicit StickScript(std::vector<framework::SeatCommand> commands) : commands_(std::move(commands)) {}
    framework::SeatCommand Decide(float) override {
        return next_ < commands_.size() ? commands_[next_++] : framework::SeatCommand{};
    }

private:
    std::vector<framework::SeatCommand> commands_;
    std::size_t next_ = 0;
};

// Puts a recorder between each player and its mind; the recorders live as long as the list.
template <class Player>
std::vector<std::unique_ptr<StickRecorder>> RecordSticks(const std::vector<Player*>& players) {
    std::vector<std::unique_ptr<StickRecorder>> out;
    for (Player* p : players) {
        out.push_back(p->computer ? std::make_unique<StickRecorder>(*p->computer) : nullptr);
        if (out.back()) p->computer = out.back().get();
    }
    return out;
}

// Puts each recording's script in place of the player's mind.
template <class Player>
std::vector<std::unique_ptr<StickScript>> PlayScripts(
    const std::vector<Player*>& players, const std::vector<std::unique_ptr<StickRecorder>>& recorded) {
    std::vector<std::unique_ptr<StickScript>> out;
    for (std::size_t s = 0; s < players.size() && s < recorded.size(); ++s) {
        out.push_back(recorded[s] ? std::make_unique<StickScript>(recorded[s]->commands) : nullptr);
        if (out.back()) players[s]->computer = out.back().get();
    }
    return out;
}

}  // namespace minigame_kit
