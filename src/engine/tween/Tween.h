#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/tween/Ease.h"

namespace engine {

class Scene;
class Transform;
class ITweenColor;
class ITweenFill;
class TweenManager;
class Tween;
class Sequence;

// What a tween does at the end of each loop but the last.
//   Restart: jumps back to the start value and plays again.
//   Yoyo: plays backwards (the same curve reversed), then forwards again, and so on.
//   Incremental: each loop goes on from where the last one ended by the same change
//                (a Move by (1, 0) with 3 loops ends 3 units further). Sequences treat it as Restart.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// How a rotation tween reaches its angle (degrees about the screen normal).
//   Shortest: along the shorter arc (at most 180 degrees); the angle may be given in any turn.
//   Beyond360: the plain difference, so 720 spins twice.
enum class RotateMode : uint8_t { Shortest, Beyond360 };

// The controls shared by tweens and sequences. A handle names one tween by slot and generation:
// once that tween is killed or completed (and auto-killed), the handle is stale and every call on
// it does nothing (queries give false / 0). A default-made handle is a null handle.
// A handle must not be used after its TweenManager is destroyed (with its scene).
//
// Timing: the delay runs first (once, not per loop), then `loops` loops of `Duration()` seconds.
// Tweens advance in TweenManager::FrameUpdate, after Update and routines, before LateUpdate; one
// made during a frame before that point advances in the same frame, one made later (LateUpdate,
// or inside a tween callback) from the next frame. Start values are read from the target when the
// delay ends (the first advance), so tweens appended to a sequence start from whatever the earlier
// ones left.
//
// A tween inside a sequence is driven by the sequence: calls on its own handle to Kill, Restart,
// Pause, Play, SetDelay, SetLoops and SetUpdate are ignored once it is in the sequence (its ease
// and callbacks still count). Callbacks may create, kill and restart tweens, including their own.
template <class Self>
class TweenControls {
public:
    TweenControls() = default;

    // True until the tween is killed (by Kill, completion with auto-kill, or its target going away).
    bool IsActive() const;
    // Active, not paused and not at its end.
    bool IsPlaying() const;
    // Reached its end and was kept alive by SetAutoKill(false).
    bool IsComplete() const;
    // Seconds of one loop (a sequence: up to the end of its last item); 0 for a stale handle.
    float Duration() const;
    // Seconds played since the delay ended, over all loops.
    float Elapsed() const;

    // The curve of each loop. Default OutQuad for tweens, Linear for sequences (applied to the
    // whole timeline of one loop). Allowed at any time.
    Self& SetEase(Ease ease);
    // Seconds to wait before the first loop. Only before the tween first advanced (else ignored).
    Self& SetDelay(float seconds);
    // Total number of loops (1 = play once, -1 = forever; 0 counts as 1). Not allowed (ignored)
    // inside a sequence; infinite loops make a tween unfit to go into a sequence.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advance with unscaled time (goes on while the time scale is 0, e.g. pause menus).
    // false (default): game time, stands still at time scale 0.
    Self& SetUpdate(bool unscaled);
    // true (default): the tween is killed when it completes. false: it stays, complete, at its end
    // value, so Restart can play it again; kill it yourself when done.
    Self& SetAutoKill(bool autoKill);
    // Called after every advance that changed the value (each frame while playing), after the
    // value was written. Set once, at creation; replaces an earlier callback.
    Self& OnUpdate(std::function<void()> callback);
    // Called once when the last loop ends (each time, after a Restart). Not called on Kill(false)
    // or when the target goes away. A tween in a sequence: each time the sequence passes its end
    // playing forwards.
    Self& OnComplete(std::function<void()> callback);
    // Called once when the tween dies, for any reason (kill, completion, orphaned target), after
    // OnComplete. Not called when the whole TweenManager is destroyed.
    Self& OnKill(std::function<void()> callback);
    Self& Pause();
    Self& Play();

    // Plays again from the start: the delay again, the start values written back at once.
    void Restart();
    // Ends the tween. With complete, it first jumps to its end value (the end of the current loop
    // for infinite loops; sequences run their remaining callbacks) and calls OnComplete; without,
    // the target is left where it is. OnKill follows either way. Stale handles: nothing.
    void Kill(bool complete = false);

    friend bool operator==(const TweenControls& a, const TweenControls& b) {
        return a.manager_ == b.manager_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

protected:
    friend class TweenManager;
    friend class Sequence;
    TweenControls(TweenManager* manager, uint32_t slot, uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}
    Self& self() { return static_cast<Self&>(*this); }

    TweenManager* manager_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A handle to one value tween (move, rotate, scale, fade, colour, fill, a generic value, or a
// delayed call).
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    // The given end value is an offset from the start value ("By" instead of "To").
    // Only before the tween has started (else ignored).
    Tween& SetRelative(bool relative = true);
    // Turns the tween around: the target jumps at once to the given value (an offset from the
    // current one when relative) and the tween plays from there to the current value.
    // Only before the tween has started (else ignored).
    Tween& From(bool relative = false);

private:
    friend class TweenManager;
    using TweenControls::TweenControls;
};

// A timeline of tweens, intervals and callbacks played as one tween. Build it before it starts
// (it starts at the first advance after it was made, or after its delay): every building call
// after that is ignored with a warning. A tween can be in one sequence only and must not have
// started; a tween given to a sequence no longer plays on its own.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    // Places the tween (or sequence) at the end of the timeline; its own delay adds to its place.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence);
    // Places it at the same time as the item appended or inserted last (0 if none).
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence);
    // Places it at `seconds` from the start of the timeline (may lengthen the timeline).
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& Insert(float seconds, const Sequence& sequence);
    // Adds seconds of nothing at the end.
    Sequence& AppendInterval(float seconds);
    // A callback at the end of the timeline / at `seconds`. Callbacks run when play passes them
    // forwards (not while a Yoyo loop plays backwards), once per loop.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    friend class TweenManager;
    using TweenControls::TweenControls;
};

// Owns and runs every tween of a scene. Add one to the scene (scene.AddSystem<TweenManager>(scene))
// and reach it with scene.GetSystem<TweenManager>(). Tween records are pooled: in steady state
// creating and running tweens does not allocate (apart from callbacks that do not fit a
// std::function's small buffer).
//
// Every tween has a target object (the object of the transform or component it changes, or the
// owner given to a generic tween). When that object is destroyed or deactivated, the tween is
// killed at its next advance without touching the target (OnKill runs). Tweens advance in
// creation order.
//
// Durations and delays are seconds (negative values count as 0); a duration of 0 jumps to the
// end at the first advance. Positions are world units, angles degrees.
class TweenManager final : public SceneSystem {
public:
    explicit TweenManager(Scene& scene);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // World position of the transform.
    Tween Move(Transform& transform, glm::vec2 to, float duration);
    // Position local to the parent.
    Tween LocalMove(Transform& transform, glm::vec2 to, float duration);
    // World rotation / rotation local to the parent, degrees.
    Tween Rotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
    Tween LocalRotate(Transform& transform, float degrees, float duration,
                      RotateMode mode = RotateMode::Shortest);
    // Local scale (both axes to `to`, or each axis).
    Tween Scale(Transform& transform, glm::vec2 to, float duration);
    Tween Scale(Transform& transform, float to, float duration);
    // The alpha of a colour target (red, green and blue are left as they are at each step, so a
    // colour tween may run beside a fade). The target must be a Component (sprites, images,
    // texts are); otherwise a warning is logged and a null handle returned.
    Tween Fade(ITweenColor& target, float alpha, float duration);
    // The whole colour, alpha included. Same rule on the target as Fade.
    Tween ColorTo(ITweenColor& target, Color to, float duration);
    // The fill amount (0..1) of a fill target. The target must be a Component.
    Tween Fill(ITweenFill& target, float amount, float duration);

    // A generic value read and written through the given functions. The tween dies with `owner`
    // (destroyed or deactivated); the functions may only touch what lives as long as the owner.
    // With a null owner the caller must kill the tween before anything the functions touch goes
    // away. get and set must not be empty (else a warning and a null handle).
    Tween To(const GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to,
             float duration);
    Tween To(const GameObject* owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
             glm::vec2 to, float duration);
    Tween To(const GameObject* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
             float duration);

    // Calls `callback` after `seconds` (game time unless SetUpdate(true)). With an owner, nothing
    // happens if the owner is destroyed or deactivated first. Kill the handle to cancel it.
    Tween DelayedCall(float seconds, std::function<void()> callback, const GameObject* owner = nullptr);

    // A new, empty sequence (see Sequence).
    Sequence CreateSequence();

    // Kills every tween (completing each first when asked). Returns how many top-level tweens died.
    int KillAll(bool complete = false);
    // Kills the top-level tweens and sequences whose target object is `target` (sequences: when
    // any tween in them targets it). Returns how many died.
    int Kill(const GameObject& target, bool complete = false);
    // Top-level tweens and sequences alive (tweens inside sequences are not counted).
    std::size_t ActiveCount() const;

    // Advances every tween by the frame's scaled or unscaled delta time (from the scene's Time).
    void FrameUpdate() override;
    // Advances every tween by the given times, scaled and unscaled (what FrameUpdate does).
    void Advance(float scaledSeconds, float unscaledSeconds);

private:
    template <class Self>
    friend class TweenControls;
    friend class Tween;
    friend class Sequence;

    enum class Kind : uint8_t {
        Move,
        LocalMove,
        Rotate,
        LocalRotate,
        Scale,
        Fade,
        ColorTo,
        Fill,
        Generic,
        Callback,
        Sequence
    };
    struct Child {
        uint32_t slot = 0;
        uint32_t generation = 0;
        double start = 0.0;
        bool started = false;  // reached at least once in this loop of the parent
        bool done = false;     // its end was passed forwards in this loop of the parent
    };
    struct Record {
        uint32_t generation = 1;
        bool alive = false;
        bool paused = false;
        bool started = false;  // start values captured
        bool stepped = false;  // has advanced at least once (the delay included)
        bool complete = false;
        bool unscaled = false;
        bool autoKill = true;
        bool relative = false;
        Kind kind = Kind::Generic;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        RotateMode rotateMode = RotateMode::Shortest;
        int loops = 1;
        int32_t parent = -1;  // slot of the sequence holding it
        float duration = 0.0f;
        float delay = 0.0f;
        double delayLeft = 0.0;
        double elapsed = 0.0;    // seconds played after the delay
        double position = -1.0;  // sequences: timeline position last rendered, -1 before any
        int64_t loopIndex = 0;   // sequences: loop of `position`
        ObjectRef owner;
        void* target = nullptr;  // Transform*, ITweenColor* or ITweenFill* by kind
        glm::vec4 given{0.0f};   // the value given at creation
        glm::vec4 from{0.0f};
        glm::vec4 to{0.0f};
        std::function<glm::vec4()> get;
        std::function<void(glm::vec4)> set;
        std::function<void()> onUpdate, onComplete, onKill;
        std::vector<Child> children;  // sequences
        double lastPlaced = 0.0;      // sequences: place of the item added last
        double timeline = 0.0;        // sequences: length of one loop
    };

    uint32_t NewRecord(Kind kind, const GameObject* owner, float duration);
    Tween MakeTween(uint32_t slot);
    Record* Get(uint32_t slot, uint32_t generation);
    const Record* Get(uint32_t slot, uint32_t generation) const;
    Tween ValueTween(Kind kind, const GameObject& owner, void* target, glm::vec4 to, float duration);
    bool OwnerAlive(const Record& r) const;
    bool Targets(uint32_t slot, ObjectRef ref) const;
    void Capture(uint32_t slot);
    glm::vec4 Read(const Record& r) const;
    void Write(Record& r, glm::vec4 v);
    double TotalSpan(const Record& r) const;
    void Step(uint32_t slot, double dt);
    void Render(uint32_t slot, double elapsed, bool fireCallbacks);
    void RenderLeaf(uint32_t slot, double elapsed);
    void RenderSequence(uint32_t slot, double elapsed, bool fireCallbacks);
    void MoveTimeline(uint32_t slot, double from, double to, bool fireCallbacks);
    void Rewind(uint32_t slot);
    void Finish(uint32_t slot);
    void Die(uint32_t slot);
    void KillSlot(uint32_t slot, bool complete);
    void RestartSlot(uint32_t slot);
    void AddToSequence(uint32_t seq, uint32_t seqGeneration, uint32_t child, uint32_t childGeneration,
                       double at, bool join);
    void Compact();

    Scene& scene_;
    std::deque<Record> records_;  // a deque keeps references valid while callbacks add tweens
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // top-level tweens in creation order
    std::vector<uint32_t> dead_;    // killed records waiting to go back to the pool
    int advancing_ = 0;
};

}  // namespace engine

namespace engine {
// Defined in Tween.cpp for the two handle kinds.
extern template class TweenControls<Tween>;
extern template class TweenControls<Sequence>;
}  // namespace engine
