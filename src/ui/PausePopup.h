#pragma once
#include <array>

#include "ui/IScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ui {

// The pause over a running match (Escape, a pad's Start, or the match screen's pause button):
// resume, the game's rules, or leave the match after a confirmation. Game time stands still while
// it is open, the start-of-game freeze included. Everything on it is shown once for each table
// edge, the far copy turned to face the far seats.
class PausePopup : public IPopup {
public:
    PausePopup() : IPopup(PopupState::Pause) {}
    void Build(UiKit& kit) override;
    void OnShow() override;
    void OnHide() override;
    void LateUpdate() override;
    // Escape steps back: from the rules or the question to the menu, from the menu to the match.
    void OnBack() override;
    // The near edge's resume (or, on the question, its Stay): a stray Enter never leaves.
    engine::GameObject* FirstFocus() const override;

    void Resume();
    void ShowHowToPlay(bool show);
    // The first press asks; only Yes leaves.
    void AskLeave();
    void ConfirmLeave();
    void CancelLeave();

    bool IsAsking() const;
    bool IsShowingRules() const;
    // The near edge's texts (the far edge shows the same).
    const engine::Text& titleText() const { return *titles_[0]; }
    const engine::Text& rulesText() const { return *rules_[0]; }

private:
    void ShowPanel(int panel);
    // Per edge: 0 near, 1 far.
    std::array<engine::Text*, 2> titles_{};
    std::array<engine::Text*, 2> rules_{};
    std::array<engine::Image*, 2> controls_{};
    std::array<engine::GameObject*, 2> menu_{};
    std::array<engine::GameObject*, 2> ask_{};
    std::array<engine::GameObject*, 2> rulesPanel_{};
    std::array<engine::GameObject*, 3> first_{};  // per panel, the near edge's button
    int panel_ = 0;                               // 0 menu, 1 rules, 2 the leave question
    bool leaving_ = false;
};

}  // namespace ui
