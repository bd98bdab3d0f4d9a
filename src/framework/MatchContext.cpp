/*
 * Answers a mini-game's questions by forwarding to the objects the context points at. A null flow,
 * profile, levels, states or audio gives a fallback or does nothing, but scene is used unchecked
 * and must be set before random is called.
 */
#include "framework/MatchContext.h"

#include "core/Configs.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GameStates.h"
#include "engine/core/Scene.h"
#include "presentation/AudioManager.h"

namespace framework {

int MatchContext::HighestPersonSeat() const { return flow ? flow->HighestPersonSeat() : 0; }

core::ComputerLevel MatchContext::LevelOf(int seat) const {
    if (seat >= 0 && seat < static_cast<int>(seatLevels.size()) && seatLevels[static_cast<std::size_t>(seat)])
        return *seatLevels[static_cast<std::size_t>(seat)];
    return profile ? profile->ComputerLevel() : core::ComputerLevel::Normal;
}

const ai::LevelParams& MatchContext::ParamsOf(int seat) const {
    // Static, so that the returned reference stays valid after the call when no levels are set.
    static const ai::ComputerLevels builtIn = ai::ComputerLevels::Default();
    return (levels ? *levels : builtIn).Get(LevelOf(seat));
}

const core::Configs* MatchContext::tuning() const { return core::Configs::Ins(); }

engine::Random& MatchContext::random(engine::RandomStream stream) const { return scene->random(stream); }

bool MatchContext::Won() const { return states && states->playState == core::PlayState::Win; }

void MatchContext::PlaySound(presentation::SoundType sound) const {
    if (audio) audio->PlaySound(sound);
}

}  // namespace framework
