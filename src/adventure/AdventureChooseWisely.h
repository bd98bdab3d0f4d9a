#pragma once
#include <string>

#include "adventure/AdventureTypes.h"
#include "ui/IScreen.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace adventure {

// The choice a person makes on a cursed square (give up keys or health to get away) or on a land
// just claimed (what the land will charge the others: keys or health). The dialog faces the seat's
// own edge of the table; the first press wins and the board applies it.
class AdventureChooseWisely : public ui::IPopup {
public:
    static constexpr const char* SKUN_BOX_TEXT =
        "Unfortunately, you are in the cursed land. If you want to get out of here, you have to "
        "sacrifice something. Choose wisely!";
    static constexpr const char* ATTACK_BOX1_TEXT =
        "These lands are yours. Determine what will happen to other players who step in your land. "
        "How dare them...!";

    AdventureChooseWisely() : ui::IPopup(ui::PopupState::AdventureChooseWisely) {}
    void Build(ui::UiKit& kit) override;
    // The popup stays until a choice is made.
    void OnBack() override {}

    // Fills the dialog for `boxType` (Skullcap or Attack), turned toward `seat`, with the two
    // prices drawn for this choice.
    void UpdateItems(AdventureBoxType boxType, int seat, int numberKey, int numberHealth);
    void ChangeNumberKey(int value);
    void ChangeHealth(int value);

    std::string skunBoxText = SKUN_BOX_TEXT;
    std::string attackBox1Text = ATTACK_BOX1_TEXT;
    engine::GameObject* dialog = nullptr;
    engine::Text* titleTxt = nullptr;
    engine::Text* descriptTxt = nullptr;
    engine::Text* numberKeyTxt = nullptr;
    engine::Text* numberHealthTxt = nullptr;
    engine::Button* keyBtn = nullptr;
    engine::Button* healthBtn = nullptr;
    int numberKey = 0;
    int numberHealth = 0;
    bool isChecked = false;
};

}  // namespace adventure
