#include "minigames/faster/FasterAI.h"

#include "core/Configs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/MatchContext.h"
#include "minigames/faster/FasterBox.h"
#include "minigames/faster/FasterController.h"
#include "minigames/faster/FasterPlayer.h"

namespace minigames {

namespace {
// A person's reaction is never the same twice: this share of it either way.
constexpr float REACTION_SPREAD = 0.35f;
}  // namespace

void FasterAI::Begin(bool easy, const framework::ai::LevelParams& params) {
    easy_ = easy;
    params_ = params;
    seenRoll_ = -1;
    reactLeft_ = -1.0f;
    const core::Configs* tuning =
        player && player->controller ? player->controller->context().tuning() : nullptr;
    wait_ = computerRandom().Range(tuning ? tuning->fasterMinTimeRoll : 3.0f,
                                   tuning ? tuning->fasterMaxTimeRoll : 6.0f);
}

void FasterAI::FixedUpdate() {
    // A hand given a mind of its own is played by that mind.
    if (!player || player->computer || !player->controller ||
        player->typeControl != framework::TypeControl::AIControl)
        return;
    FasterController& c = *player->controller;
    if (c.isEnd) return;
    const float dt = time().fixedDeltaTime;
    if (easy_) {
        // A slap at a random moment, whatever the box shows.
        wait_ -= dt;
        if (wait_ > 0.0f) return;
        const core::Configs* tuning = c.context().tuning();
        wait_ = computerRandom().Range(tuning ? tuning->fasterMinTimeRoll : 3.0f,
                                       tuning ? tuning->fasterMaxTimeRoll : 6.0f);
        player->Tab();
        return;
    }
    const FasterBox* box = c.box;
    if (!box) return;
    // What a person sees: the ring lights and the coins or the bomb stand still.
    const bool coins = box->isDone && box->boxType != FasterBoxType::Bomb;
    if (coins && seenRoll_ != box->rolls) {
        seenRoll_ = box->rolls;
        reactLeft_ =
            params_.reactionSeconds * computerRandom().Range(1.0f - REACTION_SPREAD, 1.0f + REACTION_SPREAD);
    }
    if (!coins || seenRoll_ != box->rolls) reactLeft_ = -1.0f;
    if (reactLeft_ < 0.0f) return;
    reactLeft_ -= dt;
    if (reactLeft_ <= 0.0f) {
        reactLeft_ = -1.0f;
        player->Tab();
    }
}

namespace {

class FasterSimplePlayer : public framework::ComputerPlayer {
public:
    explicit FasterSimplePlayer(FasterController& controller) : controller_(&controller) {}
    framework::SeatCommand Decide(float) override {
        // Down while the box stands on coins: one slap each time it stops on them.
        const FasterBox* box = controller_->box;
        return {{0.0f, 0.0f}, box && box->isDone && box->boxType != FasterBoxType::Bomb};
    }

private:
    FasterController* controller_;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeFasterSimplePlayer(framework::MiniGameController& game,
                                                                  int seat) {
    auto* controller = dynamic_cast<FasterController*>(&game);
    if (!controller || seat < 0 || seat >= 4 || !controller->fasterPlayers[static_cast<std::size_t>(seat)])
        return nullptr;
    return std::make_unique<FasterSimplePlayer>(*controller);
}

}  // namespace minigames
