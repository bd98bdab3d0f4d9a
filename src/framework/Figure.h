#pragma once
#include <glm/vec2.hpp>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "framework/FrameworkTypes.h"

namespace engine {
class GameObject;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace framework {

// What a slot draws: a picture and its tint.
struct FigureAttachment {
    const engine::Sprite* sprite = nullptr;
    engine::Color color = engine::colors::White;
};

// A set of attachments keyed by (slot index, attachment name). A figure shows, in each slot, the
// attachment its current skin has under the slot's attachment name, else its default skin's.
class FigureSkin {
public:
    explicit FigureSkin(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // Adds or replaces.
    void SetAttachment(int slot, std::string_view key, FigureAttachment attachment);
    const FigureAttachment* GetAttachment(int slot, std::string_view key) const;
    // Adds (replacing) every attachment of `other`.
    void AddSkin(const FigureSkin& other);
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        int slot;
        std::string key;
        FigureAttachment attachment;
    };
    std::string name_;
    std::vector<Entry> entries_;
};

// How a slot's bone moves in the procedural animations.
enum class FigurePart {
    Body,
    Head,
    Face,
    HandLeft,
    HandRight,
    Tank,
    Car,
    ArmUpperLeft,
    ArmLowerLeft,
    ArmUpperRight,
    ArmLowerRight,
    LegUpperLeft,
    LegLowerLeft,
    LegUpperRight,
    LegLowerRight,
    Band
};

struct FigureSlot {
    std::string name;
    FigurePart part = FigurePart::Body;
    engine::GameObject* bone = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    // The attachment the slot shows in the set-up pose; empty shows nothing.
    std::string setupAttachment;
    std::string attachment;
    glm::vec2 setupPosition{0.0f};
    float setupRotation = 0.0f;
};

// A character made of parts: each slot is a child object (its bone) with a sprite renderer, the
// attachment shown in it comes from skins, and three procedural animations move the bones:
// "idle" (a breathing bob), "move" (a walk cycle) and "attack" (a quick strike). Track 0 only.
class Figure : public engine::Behaviour {
public:
    Figure();
    ~Figure() override;

    // Adds a slot on `bone` (its current local pose becomes the set-up pose). Build time only.
    int AddSlot(std::string name, FigurePart part, engine::GameObject& bone, engine::SpriteRenderer& renderer,
                std::string setupAttachment);
    int FindSlotIndex(std::string_view name) const;
    const std::vector<FigureSlot>& slots() const { return slots_; }
    FigureSlot& slot(int index) { return slots_[static_cast<std::size_t>(index)]; }

    FigureSkin& defaultSkin() { return skins_.front(); }
    // The figure's own named skins (the template skin among them). Null when there is none.
    FigureSkin* FindSkin(std::string_view name);
    FigureSkin& AddSkin(std::string name);

    // Shows `skin` (not owned; must outlive its use; null = the default skin only).
    void SetSkin(const FigureSkin* skin);
    const FigureSkin* skin() const { return skin_; }
    // Every slot back to its set-up attachment, every bone to its set-up pose.
    void SetSlotsToSetupPose();
    // Applies the current skin, attachments and animation pose now (advance by zero time).
    void Refresh();
    void SetAttachment(int slot, std::string attachment);
    // What the slot shows now (null: nothing).
    const FigureAttachment* CurrentAttachment(int slot) const;

    // Track 0: sets an animation by name (looping or not); `onEnd` runs when this entry ends,
    // that is when another animation replaces it or a one-shot finishes.
    void SetAnimation(std::string_view name, bool loop, Action onEnd = {});
    const std::string& animationName() const { return animation_; }
    float animationTime() const { return animTime_; }
    // How many times an animation was set (a restart counts).
    int animationSets() const { return animationSets_; }
    // The draw order of the figure's lowest part; the others follow in slot order.
    void SetSortingOrder(int order);
    // Mirrors the figure left-right (side-view figures face the way they walk).
    void SetFacing(bool right);

    void Update() override;
    void Advance(float dt);

private:
    void ApplyAttachments();
    void Pose();
    enum class Motion { Idle, Move, Attack };
    Motion motion_ = Motion::Idle;
    float duration_ = 1.6f;
    std::vector<FigureSlot> slots_;
    std::deque<FigureSkin> skins_;
    const FigureSkin* skin_ = nullptr;
    std::string animation_;
    bool loop_ = true;
    float animTime_ = 0.0f;
    int animationSets_ = 0;
    Action onEnd_;
    bool facingRight_ = true;
};

}  // namespace framework
