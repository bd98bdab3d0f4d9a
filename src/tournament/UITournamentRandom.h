#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandler.h"
#include "ui/IScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollList;
class Text;
struct Sprite;
}  // namespace engine

namespace tournament {

// One chase light: its lit picture (the first child) shows while it is active.
class RollPoint : public engine::Behaviour {
public:
    bool Active() const { return active; }
    void SetActive(bool on);
    engine::GameObject* activeImg = nullptr;
    bool active = false;
};

// One column of the roulette: a looping strip of pictures that spins and stops on one entry.
// A random tournament's strip shows the registered mini-games' icons, a tank battle's the arenas.
class RouletteColumn : public engine::Behaviour {
public:
    // The strip's pictures for the current mode (set when the column becomes active).
    void OnEnable() override;
    // Back to item 0 whenever the screen goes.
    void OnDisable() override;
    // Starts the spin of column `column` (0 = left): jumps ahead, then glides over column + 4 s
    // to a stopping item. Gives the item it stops on (its picture is item mod the picture count).
    int OnShow(int column);
    bool Spinning() const;
    // The value the column stopped on: a GameState (random) or an arena id (tank battle).
    int ValueOf(int item) const;
    // Writes the name under the column (an empty one hides its plate).
    void ShowName(const std::string& name);
    int PictureCount() const { return static_cast<int>(values.size()); }

    engine::ScrollList* list = nullptr;
    engine::Text* nameTxt = nullptr;
    // The dark plate the name sits on, shown with the name.
    engine::GameObject* namePlate = nullptr;
    std::vector<const engine::Sprite*> pictures;
    std::vector<int> values;
    std::vector<std::string> names;
    int stopItem = -1;

private:
    engine::Routine ISpin(int item, float duration);
    bool started_ = false;
};

// The lever: dragged down to the bottom of its slot it is pulled once (Roll), and springs back to
// its rest position when let go. A tap of Enter on it (or a click by a script) pulls it as well.
class PointDrag : public engine::Behaviour, public engine::IPointerHandler {
public:
    // The travel of the knob, canvas units below its rest position.
    static constexpr float TRAVEL = 200.0f;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    bool IsCheck() const { return isCheck; }
    void SetIsCheck(bool on);
    // The lever pulled by a key or a script: all the way down, then back.
    void Pull();

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e, bool overSelf) override;

    engine::Event<> Roll;
    glm::vec2 lastMousePosition{0.0f};
    bool isCheck = false;
    float startPos = 0.0f;
    engine::GameObject* hand = nullptr;
    // The rod from the knob down to its base, stretched as the knob moves.
    engine::RectTransform* rod = nullptr;
    float rodBottom = 0.0f;

private:
    void MoveBack();
    void Ensure();
    engine::RectTransform* rect_ = nullptr;
    bool started_ = false;
    engine::Tween back_;
};

// The roulette of the random and tank-battle tournaments: a slot machine with one column per game
// of the series and a lever. The pull spins every column, two rings of lights chase round it, and
// 8 s after the pull the first game starts; column i stops about 4 + i s after it.
class UITournamentRandom : public ui::IScreen {
public:
    static constexpr int COLUMNS = 3;
    static constexpr float START_AFTER = 8.0f;

    UITournamentRandom() : IScreen(ui::ScreenState::TournamentRandomMode) {}
    void Build(ui::UiKit& kit) override;
    void OnShow() override;
    void OnBack() override;
    void Update() override;
    engine::GameObject* FirstFocus() const override;

    // The lever was pulled: spin, hand the series to the tournament, start the lights and the timer.
    void Roll();
    bool Rolled() const { return rolled_; }

    std::array<RouletteColumn*, COLUMNS> columns{};
    std::array<int, COLUMNS> gameIndexs{};
    std::vector<RollPoint*> rollPoints;
    std::vector<RollPoint*> dotPoints;
    int currentRollPoint = 0;
    int currentDotPoint = 0;
    PointDrag* lever = nullptr;

private:
    engine::Routine IChase(std::vector<RollPoint*>* points, int* current, float step);
    engine::Routine IStart();
    engine::Text* title_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Button* back_ = nullptr;
    engine::ScopedConnection roll_;
    bool rolled_ = false;
    float startsIn_ = 0.0f;
};

}  // namespace tournament
