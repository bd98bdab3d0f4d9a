#pragma once
#include <vector>

#include "ui/IScreen.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace adventure {

// How the adventure is played, page by page, shown when an adventure starts from the board
// picker. Each page reads from both edges of the table; the start button places the chest.
class AdventureTutorial : public ui::IPopup {
public:
    struct Page {
        const char* title;
        const char* text;
    };
    static const std::vector<Page>& Pages();

    AdventureTutorial() : ui::IPopup(ui::PopupState::AdventureTutorial) {}
    void Build(ui::UiKit& kit) override;
    void OnShow() override;
    // Escape starts the adventure, as the start button does.
    void OnBack() override { StartAdventure(); }
    engine::GameObject* FirstFocus() const override;

    int CurrentTutorial() const { return currentTutorial; }
    // Out of range: ignored.
    void SetCurrentTutorial(int value);
    void StartAdventure();

    engine::Button* button = nullptr;
    engine::Button* leftButton = nullptr;
    engine::Button* rightButton = nullptr;
    // One page object per page, each with a near and a far (upside-down) copy of its text.
    std::vector<engine::GameObject*> tutorials;
    int currentTutorial = 0;
};

}  // namespace adventure
