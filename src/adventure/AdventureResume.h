#pragma once
#include <array>

#include "ui/IScreen.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace adventure {

class Adventure;

// On the home screen: the adventure left mid-way, offered for resuming (resume, start afresh, or
// later), or, when the kept record could not be used, the notice that it was removed. Both texts
// read from both edges of the table.
class AdventureResume : public ui::IPopup {
public:
    AdventureResume() : ui::IPopup(ui::PopupState::AdventureResume) {}
    void Build(ui::UiKit& kit) override;
    void OnShow() override;
    void Update() override;
    // Escape: later (or, for the notice, OK).
    void OnBack() override { Later(); }
    engine::GameObject* FirstFocus() const override;

    void SetAdventure(Adventure* adventure) { adventure_ = adventure; }
    void ResumeClicked();
    void NewClicked();
    void Later();

    std::array<engine::Text*, 2> titles{};
    std::array<engine::Text*, 2> captions{};
    engine::Button* resume = nullptr;
    engine::Button* abandon = nullptr;
    engine::Button* ok = nullptr;
    engine::Button* later = nullptr;

private:
    bool Closing();
    // On a tall screen the dialog grows to most of the width.
    void LayOut();
    engine::GameObject* dialog_ = nullptr;
    Adventure* adventure_ = nullptr;
    bool notice_ = false;
};

}  // namespace adventure
