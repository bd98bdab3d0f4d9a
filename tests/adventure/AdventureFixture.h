#pragma once
#include <glm/geometric.hpp>

#include <functional>
#include <vector>

#include "adventure/Adventure.h"
#include "adventure/AdventureBox.h"
#include "adventure/AdventurePlayer.h"
#include "adventure/Dice.h"
#include "adventure/DicePopup.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "framework/MoveController.h"
#include "ui/UiFixture.h"

namespace adventure_tests {

// A fresh Game with the board built and the seats' sticks fed from a script: each frame a seat's
// stick is whatever its script says for the pawn's place then.
class AdventureFixture : public ui_tests::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ui().SetInput(&input);
        framework::MoveController::Ins->SetInput(&input);
        gc().playMode = core::PlayMode::Adventure;
    }
    void TearDown() override {
        if (framework::MoveController::Ins) framework::MoveController::Ins->SetInput(nullptr);
        UiFixture::TearDown();
    }
    adventure::Adventure& adv() { return *gc().adventure; }
    adventure::AdventurePlayer& pawn(int seat) { return *adv().players[static_cast<std::size_t>(seat)]; }
    adventure::DicePopup& dice() {
        return *popup().GetPopup<adventure::DicePopup>(ui::PopupState::DicePopup);
    }

    // Starts board `map` with `people` people, as the map screen does, without the tutorial.
    void StartBoard(int map, core::TypeNumberPlayer people) {
        gc().typeNumberPlayer = people;
        adv().OnShow(map);
    }
    // Frames of 1/60 s, feeding each seat's stick script first.
    void Step(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int f = 0; f < frames; ++f) {
            input.BeginFrame();
            for (int s = 0; s < 4; ++s)
                if (sticks[static_cast<std::size_t>(s)])
                    input.SetSeatOverride(s, sticks[static_cast<std::size_t>(s)](),
                                          tabs[static_cast<std::size_t>(s)]);
            input.EndFeed();
            game->RunFrames(1);
            if (onFrame) onFrame();
        }
    }
    // Runs until `done` holds or `limit` seconds pass; true when it held.
    bool StepUntil(const std::function<bool()>& done, float limit) {
        for (float t = 0.0f; t < limit; t += 1.0f / 60.0f) {
            if (done()) return true;
            Step(1.0f / 60.0f);
        }
        return done();
    }
    // A stick that walks seat's pawn through the given points in turn, each dropped when reached.
    void WalkThrough(int seat, std::vector<glm::vec2> points) {
        auto plan = std::make_shared<std::vector<glm::vec2>>(std::move(points));
        sticks[static_cast<std::size_t>(seat)] = [this, seat, plan]() -> glm::vec2 {
            const glm::vec2 at = pawn(seat).transform().position();
            while (!plan->empty() && glm::distance(plan->front(), at) < 0.15f) plan->erase(plan->begin());
            if (plan->empty()) return {0.0f, 0.0f};
            return glm::normalize(plan->front() - at);
        };
    }
    glm::vec2 BoxAt(int index) {
        return adv().Map().boxes[static_cast<std::size_t>(index)]->transform().position();
    }
    // The box whose centre is nearest `p`.
    int NearestBox(glm::vec2 p) {
        int best = 0;
        for (std::size_t i = 0; i < adv().Map().boxes.size(); ++i)
            if (glm::distance(BoxAt(static_cast<int>(i)), p) < glm::distance(BoxAt(best), p))
                best = static_cast<int>(i);
        return best;
    }

    engine::Input input;
    std::array<std::function<glm::vec2()>, 4> sticks{};
    std::array<bool, 4> tabs{};
    std::function<void()> onFrame;
};

}  // namespace adventure_tests
