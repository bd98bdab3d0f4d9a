#pragma once
#include <glm/vec2.hpp>

#include "adventure/AdventureTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "framework/FrameworkTypes.h"

namespace engine {
class GameObject;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace adventure {

class Adventure;
class AdventurePlayer;

// The chest on a cup box: closed while it waits for a buyer, open with its cup showing once
// bought.
class Chest : public engine::Behaviour {
public:
    void OnShow();
    void Open();
    void OnHide();
    bool isOpen() const { return isOpen_; }

    engine::GameObject* closed = nullptr;
    engine::GameObject* opened = nullptr;

private:
    bool isOpen_ = false;
};

// One square of the board. A pawn enters it when the pawn's centre crosses onto it; the board
// (Adventure) tracks that every physics step and calls OnEnter and OnExit.
class AdventureBox : public engine::Behaviour {
public:
    AdventureBoxType BoxType() const { return type; }
    // A pawn entered: a buyer at the closed chest buys a cup; any other entry counts a step.
    void OnEnter(AdventurePlayer& player);
    void OnExit(AdventurePlayer& player);
    bool Contains(glm::vec2 p) const;

    void ShowEdge();
    void HideEdge();
    void ShowChest();
    void HideChest();
    // Unclaimed again: original picture, no owner, no toll on any box of the land.
    void RefreshSword();
    // The whole land becomes `seat`'s: its boxes show `sprite` in the seat's colour.
    void ChangeSword(const engine::Sprite* sprite, int seat, engine::Color color);
    // Whose land this is for `seat`: 1 claimed now (it had no owner), 2 its own, 3 another seat's.
    int CheckOwned(int seat, const engine::Sprite* ownedSprite, engine::Color color);

    Adventure* controller = nullptr;
    AdventureBoxType type = AdventureBoxType::Arrow;
    engine::GameObject* edge = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    // The next box of the same land; the boxes of a land form a ring through this link.
    AdventureBox* referenceSword = nullptr;
    framework::PlayerType typeOwned = framework::PlayerType::Player1;
    bool isOwned = false;
    const engine::Sprite* originalSwordSr = nullptr;
    // The claimed land's picture, tinted with the owner's colour.
    const engine::Sprite* ownedSwordSr = nullptr;
    int numberKey = 0;
    int numberHealth = 0;
    Chest* chest = nullptr;
    bool isBoxChest = false;
    // Its index on the board (automation and tests name boxes by it).
    int index = 0;
    float halfSize = 0.5f;
};

}  // namespace adventure
