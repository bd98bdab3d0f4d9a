/*
 * Keeps a character's slots, each a bone with a sprite renderer, and moves the bones by formula.
 * SetSkin, SetAttachment and SetAnimation end in Refresh, which picks every slot's picture and
 * tint and then poses the bones; the per-frame Update only advances the clock and poses. The slot
 * index keys the skin entries and also gives the draw order, so slots are added before a sorting
 * order is set.
 */
#include "framework/Figure.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace framework {

namespace {
constexpr float TWO_PI = 6.28318531f;
constexpr float IDLE_CYCLE = 1.6f;
constexpr float MOVE_CYCLE = 0.5f;
constexpr float ATTACK_CYCLE = 0.32f;

// Unknown names, the empty one included, get the idle cycle, matching the fallback to Motion::Idle
// in SetAnimation; a new animation needs an entry in both places.
float Duration(std::string_view name) {
    if (name == "move") return MOVE_CYCLE;
    if (name == "attack") return ATTACK_CYCLE;
    return IDLE_CYCLE;
}

// The strike of an attack: out fast, back slower (0 at rest, 1 at full reach).
float Strike(float p) { return p < 0.3f ? p / 0.3f : 1.0f - (p - 0.3f) / 0.7f; }
}  // namespace

// The scan keeps one entry per slot and key, so GetAttachment can stop at its first match. Adding
// an entry may move the vector's storage, which ends the life of pointers got from GetAttachment.
void FigureSkin::SetAttachment(int slot, std::string_view key, FigureAttachment attachment) {
    for (Entry& e : entries_)
        if (e.slot == slot && e.key == key) {
            e.attachment = attachment;
            return;
        }
    entries_.push_back({slot, std::string(key), attachment});
}

const FigureAttachment* FigureSkin::GetAttachment(int slot, std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.slot == slot && e.key == key) return &e.attachment;
    return nullptr;
}

void FigureSkin::AddSkin(const FigureSkin& other) {
    for (const Entry& e : other.entries_) SetAttachment(e.slot, e.key, e.attachment);
}

Figure::Figure() { skins_.emplace_back("default"); }
Figure::~Figure() = default;

int Figure::AddSlot(std::string name, FigurePart part, engine::GameObject& bone,
                    engine::SpriteRenderer& renderer, std::string setupAttachment) {
    FigureSlot s;
    s.name = std::move(name);
    s.part = part;
    s.bone = &bone;
    s.renderer = &renderer;
    // Copied here and moved from on the next line; the other order would copy a string already
    // given away.
    s.attachment = setupAttachment;
    s.setupAttachment = std::move(setupAttachment);
    s.setupPosition = bone.transform().localPosition();
    s.setupRotation = bone.transform().localRotation();
    slots_.push_back(std::move(s));
    return static_cast<int>(slots_.size()) - 1;
}

int Figure::FindSlotIndex(std::string_view name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

FigureSkin* Figure::FindSkin(std::string_view name) {
    for (FigureSkin& s : skins_)
        if (s.name() == name) return &s;
    return nullptr;
}

// A deque keeps references to its elements valid while more are appended, so callers may hold on
// to the returned skin.
FigureSkin& Figure::AddSkin(std::string name) { return skins_.emplace_back(std::move(name)); }

void Figure::SetSkin(const FigureSkin* skin) {
    skin_ = skin;
    Refresh();
}

// The renderers are not touched: pictures follow at the next Refresh, and the next Pose writes the
// bones again from the running animation.
void Figure::SetSlotsToSetupPose() {
    for (FigureSlot& s : slots_) {
        s.attachment = s.setupAttachment;
        s.bone->transform().SetLocalPosition(s.setupPosition);
        s.bone->transform().SetLocalRotation(s.setupRotation);
    }
}

void Figure::SetAttachment(int slot, std::string attachment) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    slots_[static_cast<std::size_t>(slot)].attachment = std::move(attachment);
    Refresh();
}

const FigureAttachment* Figure::CurrentAttachment(int slot) const {
    const FigureSlot& s = slots_[static_cast<std::size_t>(slot)];
    if (s.attachment.empty()) return nullptr;
    // An entry with a null sprite still counts as found, so a skin can blank a slot instead of
    // letting the default picture through.
    const FigureAttachment* a = skin_ ? skin_->GetAttachment(slot, s.attachment) : nullptr;
    return a ? a : skins_.front().GetAttachment(slot, s.attachment);
}

void Figure::SetAnimation(std::string_view name, bool loop, Action onEnd) {
    // The entry being replaced ends now; its callback goes first, before the new one is set.
    Action ended = std::exchange(onEnd_, {});
    animation_ = std::string(name);
    loop_ = loop;
    animTime_ = 0.0f;
    motion_ = animation_ == "move" ? Motion::Move : animation_ == "attack" ? Motion::Attack : Motion::Idle;
    duration_ = Duration(animation_);
    ++animationSets_;
    onEnd_ = std::move(onEnd);
    // The new entry is already in place here, so if the callback calls SetAnimation itself, its
    // choice wins and the Refresh below poses that one.
    if (ended) ended();
    Refresh();
}

void Figure::SetSortingOrder(int order) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i].renderer->sortingOrder = order + static_cast<int>(i);
}

void Figure::SetFacing(bool right) {
    facingRight_ = right;
    glm::vec2 s = transform().localScale();
    // Taking abs first makes repeated calls harmless: a scale of 1.2 facing left becomes -1.2 and
    // stays there.
    s.x = std::abs(s.x) * (right ? 1.0f : -1.0f);
    transform().SetLocalScale(s);
}

void Figure::Update() { Advance(time().deltaTime); }

void Figure::Advance(float dt) {
    if (!animation_.empty()) {
        animTime_ += dt;
        if (!loop_ && animTime_ >= duration_) {
            animTime_ = duration_;
            // The callback is taken out before it runs, so it fires once although a finished
            // one-shot comes through here every frame, and a SetAnimation inside it cannot call it
            // a second time.
            if (Action ended = std::exchange(onEnd_, {})) ended();
        }
    }
    Pose();
}

void Figure::Refresh() {
    ApplyAttachments();
    Pose();
}

// Resolved only when the skin or an attachment changes, so a frame does no lookup by name.
void Figure::ApplyAttachments() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const FigureAttachment* a = CurrentAttachment(static_cast<int>(i));
        engine::SpriteRenderer& r = *slots_[i].renderer;
        r.sprite = a ? a->sprite : nullptr;
        r.color = a ? a->color : engine::colors::White;
        r.SetEnabled(a && a->sprite);
    }
}

void Figure::Pose() {
    const float t = animTime_;
    const bool idle = motion_ == Motion::Idle;
    const bool move = motion_ == Motion::Move;
    const bool attack = motion_ == Motion::Attack;
    const float idlePhase = std::sin(t / IDLE_CYCLE * TWO_PI);
    const float walk = std::sin(t / MOVE_CYCLE * TWO_PI);
    // At t = 0.048 an attack is 0.15 through its cycle and at half reach; at 0.096 it is at full
    // reach. A finished one-shot stays at t = 0.32, where fmod gives 0, so the figure ends at
    // rest.
    const float strike = attack ? Strike(std::fmod(t, ATTACK_CYCLE) / ATTACK_CYCLE) : 0.0f;
    for (FigureSlot& s : slots_) {
        // Starting from the set-up pose every time keeps the offsets from adding up over the
        // frames.
        glm::vec2 p = s.setupPosition;
        float r = s.setupRotation;
        switch (s.part) {
            case FigurePart::Body:
                if (idle) p.y += idlePhase * 0.012f;
                if (move) r += walk * 6.0f;
                if (attack) r -= strike * 12.0f;
                break;
            case FigurePart::Head:
                if (idle) p.y += idlePhase * 0.025f;
                if (move) p.y += std::abs(walk) * 0.03f, r += walk * 4.0f;
                if (attack) p.y += strike * 0.04f;
                break;
            case FigurePart::Face:
            // These have no motion of their own; the character builders hang them under the head
            // bone, which carries them along.
            case FigurePart::Band: break;
            case FigurePart::HandLeft:
                if (idle) p.y += idlePhase * 0.018f;
                if (move) p.y += walk * 0.1f;
                if (attack) p.y -= strike * 0.05f;
                break;
            case FigurePart::HandRight:
                if (idle) p.y += idlePhase * 0.018f;
                if (move) p.y -= walk * 0.1f;
                if (attack) p += glm::vec2(-0.12f, 0.3f) * strike;
                break;
            case FigurePart::Tank:
            case FigurePart::Car:
                if (move) p.y += std::abs(walk) * 0.01f;
                break;
            case FigurePart::ArmUpperLeft:
                if (idle) r += idlePhase * 4.0f;
                if (move) r += walk * 35.0f;
                if (attack) r -= strike * 20.0f;
                break;
            case FigurePart::ArmUpperRight:
                if (idle) r -= idlePhase * 4.0f;
                if (move) r -= walk * 35.0f;
                if (attack) r += strike * 95.0f;
                break;
            case FigurePart::ArmLowerLeft:
            case FigurePart::ArmLowerRight:
                if (move) r += 20.0f;
                if (attack && s.part == FigurePart::ArmLowerRight) r -= strike * 60.0f;
                break;
            case FigurePart::LegUpperLeft:
                if (move) r += walk * 30.0f;
                if (attack) r -= strike * 10.0f;
                break;
            case FigurePart::LegUpperRight:
                if (move) r -= walk * 30.0f;
                if (attack) r += strike * 25.0f;
                break;
            case FigurePart::LegLowerLeft:
                // The max bends the knee in one half of the cycle only: at walk = 1 the upper leg
                // turns +30 and this one -35, at walk = -1 this one stays straight. The right leg
                // does the same half a cycle later.
                if (move) r -= std::max(0.0f, walk) * 35.0f;
                break;
            case FigurePart::LegLowerRight:
                if (move) r -= std::max(0.0f, -walk) * 35.0f;
                break;
        }
        s.bone->transform().SetLocalPosition(p);
        s.bone->transform().SetLocalRotation(r);
    }
}

}  // namespace framework
