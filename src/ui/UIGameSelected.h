#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "engine/core/Routine.h"
#include "ui/IScreen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ui {

struct GameSelectedItem {
    engine::Image* icon = nullptr;
    engine::Text* nameGame = nullptr;
};

// The five championship games, shown for two seconds before the first one starts.
class UIGameSelected : public IScreen {
public:
    static constexpr float WAIT_SECONDS = 2.0f;
    UIGameSelected() : IScreen(ScreenState::GameSelected) {}
    void Build(UiKit& kit) override;
    void SetUp(const std::vector<core::GameState>& states);
    void OnShow() override;

    std::vector<GameSelectedItem> items;

private:
    engine::Routine IStart();
};

}  // namespace ui
