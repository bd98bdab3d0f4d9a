/*
 * Runs tweens, sequences and delayed calls from a pool of records addressed by slot and
 * generation. A handle looks its record up at each call, so one whose tween has died does nothing.
 * Advance steps the records without a parent: Step uses up the delay, Capture reads the start
 * value, Render turns elapsed time into a value or a timeline position, and Finish calls back and
 * retires the record. Sequences drive their items through MoveTimeline instead. Callbacks may kill
 * or create tweens along the way, so the generation is checked after them and slots are reused
 * only after Compact.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

namespace {
// Float frame times summed in doubles land a hair short of round numbers; a microsecond of slack
// keeps "0.5 s is 30 frames at 60 per second" true.
constexpr double EPSILON = 1e-6;
// The span of endless loops. Comparisons and std::min work with it as they are, so an endless
// tween never tests as done.
constexpr double INFINITE = std::numeric_limits<double>::infinity();
}  // namespace

// ---- handles ------------------------------------------------------------------------------

template <class Self>
bool TweenControls<Self>::IsActive() const {
    // A default-made handle has no manager, and a stale one fails the generation test in Get. Both
    // read as inactive here, and the other queries fall back to false or 0 in the same way.
    return manager_ && manager_->Get(slot_, generation_);
}
template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    const auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    // A tween still waiting out its delay counts as playing. For an item of a sequence these are
    // its own flags, not those of the sequence.
    return r && !r->paused && !r->complete;
}
template <class Self>
bool TweenControls<Self>::IsComplete() const {
    const auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    // With autoKill on, this can be seen only from inside the completion callback, since the
    // record dies right after it.
    return r && r->complete;
}
template <class Self>
float TweenControls<Self>::Duration() const {
    const auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    if (!r) return 0.0f;
    // The length of one loop, without delay or repeats. For a sequence it grows as items are
    // added.
    return r->kind == TweenManager::Kind::Sequence ? static_cast<float>(r->timeline) : r->duration;
}
template <class Self>
float TweenControls<Self>::Elapsed() const {
    const auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    // Counts through all loops but not the delay: a 1 s tween with 3 loops runs up to 3.
    return r ? static_cast<float>(r->elapsed) : 0.0f;
}
template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
    // Takes effect at the next render, even halfway. On a sequence it bends the whole timeline, on
    // top of the eases of its items.
    if (auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr) r->ease = ease;
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    // Refused once time has passed, and inside a sequence, where the delay is already part of the
    // item's start time.
    if (r && !r->stepped && r->parent < 0) {
        r->delay = std::max(seconds, 0.0f);
        r->delayLeft = r->delay;
    }
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
    auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    if (r && r->parent < 0) {
        // 0 becomes 1 and anything below -1 becomes -1, which stands for endless. Items of a
        // sequence are refused because their span is already counted in its timeline.
        r->loops = loops == 0 ? 1 : std::max(loops, -1);
        r->loopType = type;
    }
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetUpdate(bool unscaled) {
    auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    // An item follows the clock of its outermost sequence, since Advance steps no record that has
    // a parent.
    if (r && r->parent < 0) r->unscaled = unscaled;
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
    // With autoKill off, a finished record stays in the pool, ready for Restart, until it is
    // killed.
    if (auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr) r->autoKill = autoKill;
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
    if (auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr) r->onUpdate = std::move(callback);
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
    // One function is held, so a later call replaces the earlier one. A delayed call keeps its own
    // function in this same field, and setting another here replaces it.
    if (auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr) r->onComplete = std::move(callback);
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnKill(std::function<void()> callback) {
    // Runs whenever the record dies: by Kill, by its owner going away, or after completion with
    // autoKill on.
    if (auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr) r->onKill = std::move(callback);
    return self();
}
template <class Self>
Self& TweenControls<Self>::Pause() {
    auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    // Items cannot be paused, played, restarted or killed through their own handles; the sequence
    // controls them.
    if (r && r->parent < 0) r->paused = true;
    return self();
}
template <class Self>
Self& TweenControls<Self>::Play() {
    auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    if (r && r->parent < 0) r->paused = false;
    return self();
}
template <class Self>
void TweenControls<Self>::Restart() {
    auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    if (r && r->parent < 0) manager_->RestartSlot(slot_);
}
template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    if (r && r->parent < 0) manager_->KillSlot(slot_, complete);
}

// The member definitions live in this source file, so each handle type must be instantiated here
// for other sources to link against it.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// Capture reads the flag when the tween starts, so a later change would have no effect. From also
// marks the tween as started and closes this door.
Tween& Tween::SetRelative(bool relative) {
    if (auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr; r && !r->started)
        r->relative = relative;
    return *this;
}

// Swaps the ends: the target jumps to the given value at once and later moves to where it is now.
// From 10 with a given value of 4, it runs 4 to 10, or 14 to 10 when relative.
Tween& Tween::From(bool relative) {
    auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    if (!r || r->started || r->kind == TweenManager::Kind::Callback || !manager_->OwnerAlive(*r))
        return *this;
    const glm::vec4 current = manager_->Read(*r);
    glm::vec4 from = relative ? current + r->given : r->given;
    const bool rotation = r->kind == TweenManager::Kind::Rotate || r->kind == TweenManager::Kind::LocalRotate;
    // Moves the start angle to the one reached from the current angle by the DeltaAngle
    // difference. If that is -20 from 10 to 350, the start is -10 and the turn covers 20 degrees,
    // not 340.
    if (rotation && !relative && r->rotateMode == RotateMode::Shortest)
        from.x = current.x + math::DeltaAngle(current.x, from.x);
    r->from = from;
    r->to = current;
    // Keeps Capture from overwriting these ends at the first step. The tween has not been stepped,
    // so a sequence still accepts it.
    r->started = true;
    manager_->Write(*r, from);
    return *this;
}

// A negative time asks AddToSequence for the end of the timeline.
Sequence& Sequence::Append(const Tween& t) {
    if (manager_) manager_->AddToSequence(slot_, generation_, t.slot_, t.generation_, -1.0, false);
    return *this;
}
Sequence& Sequence::Append(const Sequence& s) {
    if (manager_) manager_->AddToSequence(slot_, generation_, s.slot_, s.generation_, -1.0, false);
    return *this;
}
// Starts together with the item placed last, whatever the length of either; the time passed here
// is ignored.
Sequence& Sequence::Join(const Tween& t) {
    if (manager_) manager_->AddToSequence(slot_, generation_, t.slot_, t.generation_, 0.0, true);
    return *this;
}
Sequence& Sequence::Join(const Sequence& s) {
    if (manager_) manager_->AddToSequence(slot_, generation_, s.slot_, s.generation_, 0.0, true);
    return *this;
}
Sequence& Sequence::Insert(float seconds, const Tween& t) {
    if (manager_)
        manager_->AddToSequence(slot_, generation_, t.slot_, t.generation_, std::max(seconds, 0.0f), false);
    return *this;
}
Sequence& Sequence::Insert(float seconds, const Sequence& s) {
    if (manager_)
        manager_->AddToSequence(slot_, generation_, s.slot_, s.generation_, std::max(seconds, 0.0f), false);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    if (!r) return *this;
    if (r->started) {
        Log::Warning("A sequence cannot be changed once it has started");
        return *this;
    }
    // Only the end of the timeline moves, with no item made. After a 1 s item and a 0.5 s interval
    // the next Append starts at 1.5, while a Join still goes to the place of the last item.
    r->timeline += std::max(seconds, 0.0f);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto* r = manager_ ? manager_->Get(slot_, generation_) : nullptr;
    if (!r) return *this;
    return InsertCallback(static_cast<float>(r->timeline), std::move(callback));
}
Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (!manager_ || !manager_->Get(slot_, generation_)) return *this;
    // The callback becomes an item of zero length, so MoveTimeline calls it as the completion of
    // that item once the timeline reaches its place.
    Tween call = manager_->DelayedCall(0.0f, std::move(callback));
    manager_->AddToSequence(slot_, generation_, call.slot_, call.generation_, std::max(seconds, 0.0f), false);
    call.Kill();  // only does something when the sequence refused it
    return *this;
}

// ---- manager -----------------------------------------------------------------------------

TweenManager::TweenManager(Scene& scene) : scene_(scene) {
    active_.reserve(128);
    free_.reserve(128);
    dead_.reserve(128);
}

TweenManager::~TweenManager() = default;

// The gate for all handles: the slot must exist, be alive and carry the same generation. Die
// raises the generation, so handles to an earlier tween in a reused slot get null.
TweenManager::Record* TweenManager::Get(uint32_t slot, uint32_t generation) {
    if (slot >= records_.size()) return nullptr;
    Record& r = records_[slot];
    return r.alive && r.generation == generation ? &r : nullptr;
}
const TweenManager::Record* TweenManager::Get(uint32_t slot, uint32_t generation) const {
    if (slot >= records_.size()) return nullptr;
    const Record& r = records_[slot];
    return r.alive && r.generation == generation ? &r : nullptr;
}

// Takes a free slot if there is one and adds a record otherwise. Callers hold references to
// records across callbacks that may come here, so records_ must not move its elements when it
// grows.
uint32_t TweenManager::NewRecord(Kind kind, const GameObject* owner, float duration) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[slot];
    // Start from a blank record but keep the generation and the children's storage.
    const uint32_t generation = r.generation;
    std::vector<Child> children = std::move(r.children);
    children.clear();
    r = Record{};
    r.generation = generation;
    r.children = std::move(children);
    r.alive = true;
    r.kind = kind;
    // Sequences and callbacks start linear, so timeline seconds equal elapsed seconds unless an
    // ease is set on purpose.
    r.ease = kind == Kind::Sequence || kind == Kind::Callback ? Ease::Linear : Ease::OutQuad;
    // NaN, infinite and negative durations become 0, which finishes at the first step.
    r.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    // A reference is kept instead of the pointer, so OwnerAlive can look the object up anew each
    // time.
    if (owner) r.owner = owner->ref();
    active_.push_back(slot);
    return slot;
}

Tween TweenManager::MakeTween(uint32_t slot) { return Tween(this, slot, records_[slot].generation); }

// Stores the target as an untyped pointer, which Read and Write cast back according to the kind.
// Nothing touches it before OwnerAlive has been asked.
Tween TweenManager::ValueTween(Kind kind, const GameObject& owner, void* target, glm::vec4 to,
                               float duration) {
    const uint32_t slot = NewRecord(kind, &owner, duration);
    Record& r = records_[slot];
    r.target = target;
    r.given = to;
    return MakeTween(slot);
}

// The position is not read here. Capture reads it when the tween first moves, after any delay, so
// the tween starts from wherever the object is by then.
Tween TweenManager::Move(Transform& t, glm::vec2 to, float duration) {
    return ValueTween(Kind::Move, t.gameObject(), &t, {to, 0.0f, 0.0f}, duration);
}
Tween TweenManager::LocalMove(Transform& t, glm::vec2 to, float duration) {
    return ValueTween(Kind::LocalMove, t.gameObject(), &t, {to, 0.0f, 0.0f}, duration);
}
Tween TweenManager::Rotate(Transform& t, float degrees, float duration, RotateMode mode) {
    Tween tw = ValueTween(Kind::Rotate, t.gameObject(), &t, {degrees, 0.0f, 0.0f, 0.0f}, duration);
    // Set afterwards, because NewRecord has just blanked the record.
    records_[tw.slot_].rotateMode = mode;
    return tw;
}
Tween TweenManager::LocalRotate(Transform& t, float degrees, float duration, RotateMode mode) {
    Tween tw = ValueTween(Kind::LocalRotate, t.gameObject(), &t, {degrees, 0.0f, 0.0f, 0.0f}, duration);
    records_[tw.slot_].rotateMode = mode;
    return tw;
}
Tween TweenManager::Scale(Transform& t, glm::vec2 to, float duration) {
    return ValueTween(Kind::Scale, t.gameObject(), &t, {to, 0.0f, 0.0f}, duration);
}
Tween TweenManager::Scale(Transform& t, float to, float duration) {
    return Scale(t, glm::vec2(to), duration);
}

Tween TweenManager::Fade(ITweenColor& target, float alpha, float duration) {
    // The interface knows no game object, so a cross cast to Component finds the one that owns the
    // tween's lifetime.
    const auto* c = dynamic_cast<const Component*>(&target);
    if (!c) {
        Log::Warning("A fade needs a component as its target; no tween made");
        return {};
    }
    // The interface pointer itself is stored, not the component, because Read and Write cast the
    // untyped pointer back to ITweenColor.
    return ValueTween(Kind::Fade, c->gameObject(), &target, {alpha, 0.0f, 0.0f, 0.0f}, duration);
}
Tween TweenManager::ColorTo(ITweenColor& target, Color to, float duration) {
    const auto* c = dynamic_cast<const Component*>(&target);
    if (!c) {
        Log::Warning("A colour tween needs a component as its target; no tween made");
        return {};
    }
    return ValueTween(Kind::ColorTo, c->gameObject(), &target, to, duration);
}
Tween TweenManager::Fill(ITweenFill& target, float amount, float duration) {
    const auto* c = dynamic_cast<const Component*>(&target);
    if (!c) {
        Log::Warning("A fill tween needs a component as its target; no tween made");
        return {};
    }
    return ValueTween(Kind::Fill, c->gameObject(), &target, {amount, 0.0f, 0.0f, 0.0f}, duration);
}

// The getter is called once, when the start value is taken, and the setter at each render. Without
// an owner nothing ends the tween early but a kill, so whatever the functions capture must live as
// long.
Tween TweenManager::To(const GameObject* owner, std::function<float()> get, std::function<void(float)> set,
                       float to, float duration) {
    if (!get || !set) {
        Log::Warning("A value tween needs both a getter and a setter; no tween made");
        return {};
    }
    const uint32_t slot = NewRecord(Kind::Generic, owner, duration);
    Record& r = records_[slot];
    r.given = {to, 0.0f, 0.0f, 0.0f};
    // Numbers of one, two or four parts all travel as a vec4, so the rest of the code interpolates
    // a single type.
    r.get = [g = std::move(get)] { return glm::vec4(g(), 0.0f, 0.0f, 0.0f); };
    r.set = [s = std::move(set)](glm::vec4 v) { s(v.x); };
    return MakeTween(slot);
}
Tween TweenManager::To(const GameObject* owner, std::function<glm::vec2()> get,
                       std::function<void(glm::vec2)> set, glm::vec2 to, float duration) {
    if (!get || !set) {
        Log::Warning("A value tween needs both a getter and a setter; no tween made");
        return {};
    }
    const uint32_t slot = NewRecord(Kind::Generic, owner, duration);
    Record& r = records_[slot];
    r.given = {to, 0.0f, 0.0f};
    r.get = [g = std::move(get)] { return glm::vec4(g(), 0.0f, 0.0f); };
    r.set = [s = std::move(set)](glm::vec4 v) { s(glm::vec2(v)); };
    return MakeTween(slot);
}
Tween TweenManager::To(const GameObject* owner, std::function<Color()> get, std::function<void(Color)> set,
                       Color to, float duration) {
    if (!get || !set) {
        Log::Warning("A value tween needs both a getter and a setter; no tween made");
        return {};
    }
    const uint32_t slot = NewRecord(Kind::Generic, owner, duration);
    Record& r = records_[slot];
    r.given = to;
    r.get = std::move(get);
    r.set = std::move(set);
    return MakeTween(slot);
}

// The wait is the record's duration and the function its completion callback. A plain Kill drops
// the call, while Kill with complete makes it at once. Zero seconds still waits for the next step
// with time in it.
Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback, const GameObject* owner) {
    const uint32_t slot = NewRecord(Kind::Callback, owner, seconds);
    records_[slot].onComplete = std::move(callback);
    return MakeTween(slot);
}

Sequence TweenManager::CreateSequence() {
    // The sequence has no owner of its own; each item is checked against its own owner.
    const uint32_t slot = NewRecord(Kind::Sequence, nullptr, 0.0f);
    return Sequence(this, slot, records_[slot].generation);
}

// A record without an owner is always alive. An inactive owner counts as gone, so switching an
// object off ends its tweens and does not pause them.
bool TweenManager::OwnerAlive(const Record& r) const {
    if (!r.owner.valid()) return true;
    const GameObject* o = scene_.Resolve(r.owner);
    return o && o->activeInHierarchy();
}

// A sequence matches when any living item matches, at any depth, so killing by object takes the
// whole sequence with it.
bool TweenManager::Targets(uint32_t slot, ObjectRef ref) const {
    const Record& r = records_[slot];
    if (r.kind != Kind::Sequence) return r.owner == ref;
    for (const Child& c : r.children) {
        const Record& cr = records_[c.slot];
        if (cr.alive && cr.generation == c.generation && Targets(c.slot, ref)) return true;
    }
    return false;
}

// Needs a living owner, since the target pointer is used directly. Unused parts are 0.
glm::vec4 TweenManager::Read(const Record& r) const {
    switch (r.kind) {
        case Kind::Move: return {static_cast<Transform*>(r.target)->position(), 0.0f, 0.0f};
        case Kind::LocalMove: return {static_cast<Transform*>(r.target)->localPosition(), 0.0f, 0.0f};
        case Kind::Rotate: return {static_cast<Transform*>(r.target)->rotation(), 0.0f, 0.0f, 0.0f};
        case Kind::LocalRotate: return {static_cast<Transform*>(r.target)->localRotation(), 0.0f, 0.0f, 0.0f};
        case Kind::Scale: return {static_cast<Transform*>(r.target)->localScale(), 0.0f, 0.0f};
        case Kind::Fade: return {static_cast<ITweenColor*>(r.target)->TweenColor().a, 0.0f, 0.0f, 0.0f};
        case Kind::ColorTo: return static_cast<ITweenColor*>(r.target)->TweenColor();
        case Kind::Fill: return {static_cast<ITweenFill*>(r.target)->TweenFill(), 0.0f, 0.0f, 0.0f};
        case Kind::Generic: return r.get();
        case Kind::Callback:
        case Kind::Sequence: break;
    }
    return glm::vec4(0.0f);
}

void TweenManager::Write(Record& r, glm::vec4 v) {
    switch (r.kind) {
        case Kind::Move: static_cast<Transform*>(r.target)->SetPosition(glm::vec2(v)); break;
        case Kind::LocalMove: static_cast<Transform*>(r.target)->SetLocalPosition(glm::vec2(v)); break;
        case Kind::Rotate: static_cast<Transform*>(r.target)->SetRotation(v.x); break;
        case Kind::LocalRotate: static_cast<Transform*>(r.target)->SetLocalRotation(v.x); break;
        case Kind::Scale: static_cast<Transform*>(r.target)->SetLocalScale(glm::vec2(v)); break;
        case Kind::Fade: {
            auto* t = static_cast<ITweenColor*>(r.target);
            // The colour is read again at each write, so changes made elsewhere to red, green and
            // blue survive a fade.
            Color c = t->TweenColor();
            c.a = v.x;
            t->SetTweenColor(c);
            break;
        }
        case Kind::ColorTo: static_cast<ITweenColor*>(r.target)->SetTweenColor(v); break;
        case Kind::Fill: static_cast<ITweenFill*>(r.target)->SetTweenFill(v.x); break;
        case Kind::Generic: r.set(v); break;
        case Kind::Callback:
        case Kind::Sequence: break;
    }
}

// Fixes both ends at the moment of starting. With a current value of 5 and a given 3, the end is 8
// when relative and 3 otherwise. Later loops and restarts reuse these ends.
void TweenManager::Capture(uint32_t slot) {
    Record& r = records_[slot];
    // Set for sequences and callbacks too: a started sequence refuses further items.
    r.started = true;
    if (r.kind == Kind::Callback || r.kind == Kind::Sequence) return;
    const glm::vec4 current = Read(r);
    r.from = current;
    r.to = r.relative ? current + r.given : r.given;
    const bool rotation = r.kind == Kind::Rotate || r.kind == Kind::LocalRotate;
    if (rotation && !r.relative && r.rotateMode == RotateMode::Shortest)
        r.to.x = current.x + math::DeltaAngle(current.x, r.given.x);
}

// The time of all loops without the delay: 2 s with 3 loops gives 6.
double TweenManager::TotalSpan(const Record& r) const {
    const double loop = r.kind == Kind::Sequence ? r.timeline : r.duration;
    if (loop <= 0.0) return 0.0;  // an empty loop repeated forever still ends at once
    return r.loops < 0 ? INFINITE : loop * r.loops;
}

// Sets the state for a time counted from the start across all loops, then reports the update. The
// time may also go backwards, for items of a sequence.
void TweenManager::Render(uint32_t slot, double elapsed, bool fireCallbacks) {
    Record& r = records_[slot];
    const uint32_t generation = r.generation;
    if (r.kind == Kind::Sequence) RenderSequence(slot, elapsed, fireCallbacks);
    else RenderLeaf(slot, elapsed);
    // A callback deeper down may have killed this record, and its update function must then stay
    // silent.
    if (!r.alive || r.generation != generation) return;
    if (fireCallbacks && r.onUpdate) r.onUpdate();
}

namespace {
// Which loop a time falls in and the fraction of that loop played, with the very end of the last
// loop reported as the end of that loop (not the start of one more).
void LoopPosition(double elapsed, double loopLength, int loops, int64_t& loop, double& fraction) {
    // With no length there is nothing to divide by, so the time counts as the end of the last
    // loop.
    if (loopLength <= 0.0) {
        loop = std::max(loops, 1) - 1;
        fraction = 1.0;
        return;
    }
    const double q = elapsed / loopLength;
    loop = static_cast<int64_t>(std::floor(q));
    fraction = q - static_cast<double>(loop);
    // With 3 loops of 1 s, 2.5 gives loop 2 at 0.5. At 3.0 the division gives loop 3, which is
    // turned back into loop 2 at 1.0.
    if (loops >= 0 && (loop >= loops || elapsed >= loopLength * loops - EPSILON)) {
        loop = std::max(loops, 1) - 1;
        fraction = 1.0;
    }
    fraction = std::clamp(fraction, 0.0, 1.0);
}
}  // namespace

void TweenManager::RenderLeaf(uint32_t slot, double elapsed) {
    Record& r = records_[slot];
    r.elapsed = elapsed;
    // A callback has no value to write; its function runs as a completion.
    if (r.kind == Kind::Callback) return;
    int64_t loop;
    double fraction;
    LoopPosition(elapsed, r.duration, r.loops, loop, fraction);
    float t = static_cast<float>(fraction);
    // Odd loops turn the time round before easing, so the way back retraces the same curve. Two
    // loops therefore end on the start value.
    if (r.loopType == LoopType::Yoyo && (loop & 1)) t = 1.0f - t;
    const float k = EaseValue(r.ease, t);
    const glm::vec4 change = r.to - r.from;
    glm::vec4 v = r.from + change * k;
    // Each finished loop adds the whole change: from 0 to 10, halfway through loop 2 with a linear
    // ease, gives 5 + 20 = 25.
    if (r.loopType == LoopType::Incremental) v += change * static_cast<float>(loop);
    Write(r, v);
}

// Travels to the new time loop by loop instead of jumping, so items are played to the edge of each
// loop and their callbacks run. The reached place is kept in position and loopIndex between calls.
void TweenManager::RenderSequence(uint32_t slot, double elapsed, bool fire) {
    Record& r = records_[slot];
    const uint32_t generation = r.generation;
    auto alive = [&] { return r.alive && r.generation == generation; };
    const bool yoyo = r.loopType == LoopType::Yoyo;
    const double length = r.timeline;
    int64_t loop;
    double fraction;
    LoopPosition(elapsed, length, r.loops, loop, fraction);
    // Easing applies to the fraction of one loop, which is then scaled to timeline seconds.
    auto place = [&](int64_t l, double f) {
        const bool backwards = yoyo && (l & 1);
        return static_cast<double>(EaseValue(r.ease, static_cast<float>(backwards ? 1.0 - f : f))) * length;
    };
    const double target = place(loop, fraction);

    if (loop > r.loopIndex + 64) {
        // Far behind (tiny loops, long frame): skip whole loops, keeping the direction of travel.
        const int64_t skip = ((loop - r.loopIndex - 2) / 2) * 2;
        r.loopIndex += skip;
    }
    while (r.loopIndex < loop) {
        const bool backwards = yoyo && (r.loopIndex & 1);
        MoveTimeline(slot, r.position, backwards ? 0.0 : length, fire);
        if (!alive()) return;
        // Saved first, because Rewind sets loopIndex back to 0.
        const int64_t next = r.loopIndex + 1;
        if (!yoyo) Rewind(slot);  // a Restart loop begins again from the start values
        r.loopIndex = next;
    }
    // Only a sequence nested in a Yoyo sequence is played back across its own loops.
    while (r.loopIndex > loop) {
        const bool backwards = yoyo && (r.loopIndex & 1);
        MoveTimeline(slot, r.position, backwards ? length : 0.0, fire);
        if (!alive()) return;
        --r.loopIndex;
        // Puts the items at the end of the earlier loop without callbacks, ready to be played back
        // from there.
        if (!yoyo) MoveTimeline(slot, 0.0, length, false);
        if (!alive()) return;
    }
    MoveTimeline(slot, r.position, target, fire);
    if (!alive()) return;
    r.elapsed = elapsed;
}

// Brings each item to its own local time for the timeline time given. Items go in the order they
// were added, so when two drive the same value the later one wins.
void TweenManager::MoveTimeline(uint32_t slot, double from, double to, bool fire) {
    Record& s = records_[slot];
    const uint32_t generation = s.generation;
    const bool forwards = to >= from;
    const std::size_t n = s.children.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Backwards, the earliest item has the last word, as it would have when played forwards.
        const std::size_t i = forwards ? k : n - 1 - k;
        Child& c = s.children[i];
        Record& cr = records_[c.slot];
        if (!cr.alive || cr.generation != c.generation) continue;
        // Just the item whose owner is gone dies; the rest plays on and its time stays in the
        // timeline.
        if (!OwnerAlive(cr)) {
            Die(c.slot);
            continue;
        }
        const double span = TotalSpan(cr);
        const double local = to - c.start;
        if (forwards) {
            if (local < 0.0) continue;
            const bool first = !c.started;
            if (first) {
                c.started = true;
                // The start value is read when the timeline reaches the item, so it picks up what
                // earlier items left behind.
                if (!cr.started) Capture(c.slot);
            }
            // An item at 1.0 lasting 0.5 has a local time of 1.0 when the timeline is at 2.0, and
            // is held at its end, 0.5.
            const double at = std::min(local, span);
            // The first visit renders even at time 0, where the elapsed time has not changed yet;
            // finished items are not written again.
            if (first || at != cr.elapsed) Render(c.slot, at, fire);
            if (!s.alive || s.generation != generation) return;
            // The done flag makes completion run once per forward pass. A zero-length callback
            // passes this test as soon as it is reached.
            if (at >= span - EPSILON && !c.done && cr.alive && cr.generation == c.generation) {
                c.done = true;
                if (fire && cr.onComplete) cr.onComplete();
                if (!s.alive || s.generation != generation) return;
            }
        } else {
            // An item that was not reached has no start value to go back to.
            if (!c.started) continue;
            const double at = std::clamp(local, 0.0, span);
            if (at != cr.elapsed) Render(c.slot, at, fire);
            if (!s.alive || s.generation != generation) return;
            // Moving back before the end lets completion run again on the next forward pass. The
            // second test covers zero-length items at their exact start. No completion runs on the
            // way back.
            if (local < span - EPSILON || local <= 0.0) c.done = false;
        }
    }
    s.position = to;
}

// Puts start values back without calling anything. Items go last to first, so where several share
// a value the earliest start value stays. Captured ends are kept.
void TweenManager::Rewind(uint32_t slot) {
    Record& r = records_[slot];
    if (r.kind == Kind::Sequence) {
        for (std::size_t k = r.children.size(); k-- > 0;) {
            Child& c = r.children[k];
            Record& cr = records_[c.slot];
            if (c.started && cr.alive && cr.generation == c.generation && OwnerAlive(cr)) Rewind(c.slot);
            c.started = false;
            c.done = false;
        }
        // Lies before time 0, so the next move to 0 or later counts as forwards.
        r.position = -1.0;
        r.loopIndex = 0;
    } else if (r.started && r.kind != Kind::Callback && OwnerAlive(r)) {
        Write(r, r.from);
    }
    r.elapsed = 0.0;
}

void TweenManager::Finish(uint32_t slot) {
    Record& r = records_[slot];
    const uint32_t generation = r.generation;
    // Set before the callback, so a Restart inside it can clear the flag and keep the record from
    // dying below.
    r.complete = true;
    if (r.onComplete) r.onComplete();
    // The callback may have restarted or killed the tween.
    if (r.alive && r.generation == generation && r.complete && r.autoKill) Die(slot);
}

// Marks the record dead and makes its handles stale before any callback runs. Items die first, so
// their kill callbacks come before that of the sequence. Dead records wait in dead_ for Compact.
void TweenManager::Die(uint32_t slot) {
    Record& r = records_[slot];
    if (!r.alive) return;
    r.alive = false;
    // Generation 0 is skipped when the counter wraps round.
    if (++r.generation == 0) r.generation = 1;
    dead_.push_back(slot);
    for (std::size_t i = 0; i < r.children.size(); ++i) {
        const Child c = r.children[i];
        if (records_[c.slot].generation == c.generation) Die(c.slot);
    }
    // The function stays in the record until the pool takes it back, so it may kill or create
    // tweens (the slot is not reused before then).
    if (r.onKill) r.onKill();
}

// With complete, the tween first jumps to its end and reports completion, then dies whatever
// autoKill says. A finished tween does not complete twice, and a missing owner's target is left
// alone.
void TweenManager::KillSlot(uint32_t slot, bool complete) {
    Record& r = records_[slot];
    const uint32_t generation = r.generation;
    if (complete && !r.complete && OwnerAlive(r)) {
        if (!r.started) {
            r.delayLeft = 0.0;
            // A tween still in its delay has no ends yet, so it starts now.
            Capture(slot);
        }
        if (std::isinf(TotalSpan(r))) {
            // Endless loops end with the current loop (for Yoyo: the next forward one), as if
            // that many had been asked for.
            const double loop = r.kind == Kind::Sequence ? r.timeline : r.duration;
            // At 2.3 s into 1 s loops this gives 3. A Yoyo at 1.3 s gives 2, raised to 3 so that
            // it stops on the end value. The length is above 0 here, or the span would not be
            // infinite.
            auto loops = static_cast<int64_t>(std::floor(r.elapsed / loop + EPSILON)) + 1;
            if (r.loopType == LoopType::Yoyo && loops % 2 == 0) ++loops;
            r.loops = static_cast<int>(std::min<int64_t>(loops, std::numeric_limits<int>::max()));
        }
        const double end = TotalSpan(r);
        Render(slot, end, true);
        if (!r.alive || r.generation != generation) return;
        r.complete = true;
        if (r.onComplete) r.onComplete();
        // The callback may have killed the tween itself. A restart there does not save it, unlike
        // in Finish.
        if (!r.alive || r.generation != generation) return;
    }
    Die(slot);
}

void TweenManager::RestartSlot(uint32_t slot) {
    Record& r = records_[slot];
    // A single tween that has not started has no start value to write back.
    if (r.kind == Kind::Sequence || r.started) Rewind(slot);
    r.elapsed = 0.0;
    // The whole delay runs again, and a paused tween starts playing.
    r.delayLeft = r.delay;
    r.complete = false;
    r.paused = false;
}

void TweenManager::AddToSequence(uint32_t seq, uint32_t seqGeneration, uint32_t child,
                                 uint32_t childGeneration, double at, bool join) {
    Record* s = Get(seq, seqGeneration);
    if (!s) return;
    Record* c = Get(child, childGeneration);
    if (!c) {
        Log::Warning("A sequence was given a tween that no longer exists");
        return;
    }
    if (s->started) {
        Log::Warning("A sequence cannot be changed once it has started");
        return;
    }
    // The stepped flag is tested and not the started one, so a tween prepared with From can still
    // be added.
    if (c->parent >= 0 || c->stepped || c->complete) {
        Log::Warning("A tween that is in a sequence or has started cannot go into a sequence");
        return;
    }
    // Walks up from the sequence through its parents; a loop in that chain would make rendering
    // recurse forever.
    for (int32_t p = static_cast<int32_t>(seq); p >= 0; p = records_[static_cast<uint32_t>(p)].parent) {
        if (static_cast<uint32_t>(p) == child) {
            Log::Warning("A sequence cannot hold itself");
            return;
        }
    }
    if (c->loops < 0) {
        Log::Warning("A tween with endless loops plays once inside a sequence");
        c->loops = 1;
    }
    // With a timeline of 2, appending a 1 s tween with a 0.5 s delay gives place 2, start 2.5 and
    // a new end of 3.5. A Join after it also uses place 2.
    const double placeAt = join ? s->lastPlaced : (at < 0.0 ? s->timeline : at);
    const double start = placeAt + c->delay;
    c->delayLeft = 0.0;
    // Play is refused for items, so a pause left on here could not be lifted.
    c->paused = false;
    c->parent = static_cast<int32_t>(seq);
    s->children.push_back({child, childGeneration, start, false, false});
    s->lastPlaced = placeAt;
    // An inserted item may end inside the timeline, which must not shrink.
    s->timeline = std::max(s->timeline, start + TotalSpan(*c));
}

void TweenManager::Step(uint32_t slot, double dt) {
    Record& r = records_[slot];
    // Comes before the owner test, so a paused tween is not checked until it plays again.
    if (r.paused || r.complete) return;
    if (!OwnerAlive(r)) {
        Die(slot);
        return;
    }
    // A frame without time leaves the tween unstepped, so its delay can still be changed and it
    // can still join a sequence.
    if (dt <= 0.0) return;
    r.stepped = true;
    if (r.delayLeft > 0.0) {
        r.delayLeft -= dt;
        if (r.delayLeft > EPSILON) return;
        // The overshoot goes to the tween: with 0.010 left and a frame of 0.016, it starts 0.006
        // in.
        dt = std::max(-r.delayLeft, 0.0);
        r.delayLeft = 0.0;
    }
    if (!r.started) Capture(slot);
    const uint32_t generation = r.generation;
    const double total = TotalSpan(r);
    double elapsed = r.elapsed + dt;
    const bool done = elapsed >= total - EPSILON;
    // Lands exactly on the end, so no overshoot reaches the last render.
    if (done) elapsed = total;
    Render(slot, elapsed, true);
    if (!r.alive || r.generation != generation) return;
    if (done) Finish(slot);
}

void TweenManager::Advance(float scaledSeconds, float unscaledSeconds) {
    // A callback may call Advance again. The count holds Compact back until the outermost pass
    // ends, since it would shift active_ under the running loop.
    ++advancing_;
    // Tweens made by callbacks during this pass wait for the next one.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Indexed access, because callbacks may add to active_ and invalidate iterators.
        const uint32_t slot = active_[i];
        const Record& r = records_[slot];
        if (!r.alive || r.parent >= 0) continue;
        Step(slot, r.unscaled ? unscaledSeconds : scaledSeconds);
    }
    --advancing_;
    if (advancing_ == 0) Compact();
}

void TweenManager::FrameUpdate() {
    const Time& t = scene_.time();
    Advance(t.deltaTime, t.unscaledDeltaTime);
}

void TweenManager::Compact() {
    // Items leave the list while still alive, as they are reached through their sequence.
    std::erase_if(active_, [this](uint32_t slot) {
        const Record& r = records_[slot];
        return !r.alive || r.parent >= 0;
    });
    for (uint32_t slot : dead_) {
        Record& r = records_[slot];
        // Clearing the functions here releases whatever they captured.
        r.get = nullptr;
        r.set = nullptr;
        r.onUpdate = nullptr;
        r.onComplete = nullptr;
        r.onKill = nullptr;
        // The storage is kept for the next sequence that takes this slot.
        r.children.clear();
        r.target = nullptr;
        free_.push_back(slot);
    }
    dead_.clear();
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    // Tweens made by callbacks during the call are beyond this count and survive. A sequence
    // counts as one, and the slots are freed at the end of the next Advance.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t slot = active_[i];
        const Record& r = records_[slot];
        if (!r.alive || r.parent >= 0) continue;
        KillSlot(slot, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const GameObject& target, bool complete) {
    int killed = 0;
    const ObjectRef ref = target.ref();
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t slot = active_[i];
        const Record& r = records_[slot];
        // Tested again at each turn, because an earlier kill may have ended this tween through a
        // callback.
        if (!r.alive || r.parent >= 0 || !Targets(slot, ref)) continue;
        KillSlot(slot, complete);
        ++killed;
    }
    return killed;
}

// Includes paused, delayed and finished tweens that are still alive; a sequence counts as one and
// its items not at all.
std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (uint32_t slot : active_) {
        const Record& r = records_[slot];
        n += r.alive && r.parent < 0 ? 1 : 0;
    }
    return n;
}

}  // namespace engine
