#include "engine/core/Routine.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/core/Time.h"

namespace engine {

namespace routine_pool {
namespace {
constexpr std::size_t CLASS_SIZE = 64;
constexpr std::size_t CLASSES = 64;       // frames up to 4 KiB are pooled
constexpr std::size_t CHUNK_HEADER = 64;  // keeps blocks aligned for any frame
struct Pool {
    std::array<void*, CLASSES> heads{};
    std::array<std::size_t, CLASSES> blocks{};  // blocks made so far per class
    void* chunks = nullptr;                     // every chunk, linked through its header
    std::size_t outstanding = 0;
    // Frames up to 1 KiB (most routines) start with a stock of their own, so that the first
    // routines of a kind started in play do not reach the heap.
    Pool() {
        for (std::size_t cls = 1; cls <= 16; ++cls) Grow(cls, cls <= 8 ? 32 : 16);
    }
    ~Pool() {
        while (chunks) {
            void* next = *static_cast<void**>(chunks);
            ::operator delete(chunks);
            chunks = next;
        }
    }
    // An empty class grows by as many blocks as it has (at least 8): after a warm-up the pool
    // holds more than the peak, so steady play never reaches the heap.
    void Grow(std::size_t cls, std::size_t least = 8) {
        const std::size_t count = std::max<std::size_t>(least, blocks[cls]);
        const std::size_t blockSize = cls * CLASS_SIZE;
        auto* chunk = static_cast<char*>(::operator new(CHUNK_HEADER + count * blockSize));
        *reinterpret_cast<void**>(chunk) = chunks;
        chunks = chunk;
        for (std::size_t i = 0; i < count; ++i) {
            void* block = chunk + CHUNK_HEADER + i * blockSize;
            *static_cast<void**>(block) = heads[cls];
            heads[cls] = block;
        }
        blocks[cls] += count;
    }
};
Pool& ThePool() {
    static Pool pool;
    return pool;
}
}  // namespace

void* Allocate(std::size_t size) {
    auto& pool = ThePool();
    const std::size_t cls = std::max<std::size_t>(1, (size + CLASS_SIZE - 1) / CLASS_SIZE);
    ++pool.outstanding;
    if (cls >= CLASSES) return ::operator new(size);
    if (!pool.heads[cls]) pool.Grow(cls);
    void* p = pool.heads[cls];
    pool.heads[cls] = *static_cast<void**>(p);
    return p;
}

void Free(void* p, std::size_t size) {
    auto& pool = ThePool();
    const std::size_t cls = std::max<std::size_t>(1, (size + CLASS_SIZE - 1) / CLASS_SIZE);
    --pool.outstanding;
    if (cls >= CLASSES) {
        ::operator delete(p);
        return;
    }
    *static_cast<void**>(p) = pool.heads[cls];
    pool.heads[cls] = p;
}

std::size_t Outstanding() { return ThePool().outstanding; }
}  // namespace routine_pool

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // A nested routine ended: the awaiting one goes on at once, in the same slot.
        if (p.runner) p.runner->slots_[p.slot].current = p.continuation;
        return p.continuation;
    }
    if (p.runner) p.runner->Finish(p.slot);
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    auto& pp = parent.promise();
    child.runner = pp.runner;
    child.slot = pp.slot;
    child.continuation = parent;
    if (pp.runner) pp.runner->slots_[pp.slot].current = handle_;
    return handle_;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    if (p.runner) p.runner->Suspend(p.slot, h, WaitKind::ScaledSeconds, seconds);
}
void WaitForFixedSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    if (p.runner) p.runner->Suspend(p.slot, h, WaitKind::FixedSeconds, seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    if (p.runner) p.runner->Suspend(p.slot, h, WaitKind::RealtimeSeconds, seconds);
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    if (p.runner) p.runner->Suspend(p.slot, h, WaitKind::FixedUpdate, 0.0);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    if (p.runner) p.runner->Suspend(p.slot, h, WaitKind::NextFrame, 0.0);
}

RoutineRunner::~RoutineRunner() { StopEverything(); }

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        // Grown in large steps, and the free list with it, so that ending a routine never
        // allocates and a new peak of running routines rarely does.
        if (slots_.size() == slots_.capacity()) {
            const std::size_t room = std::max<std::size_t>(64, slots_.capacity() * 2);
            slots_.reserve(room);
            free_.reserve(room);
        }
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.root = routine.Release();
    s.current = s.root;
    s.owner = owner;
    s.kind = WaitKind::None;
    s.active = true;
    s.stopRequested = false;
    s.root.promise().runner = this;
    s.root.promise().slot = index;
    ++running_;
    const RoutineHandle handle{index, s.generation};
    Resume(index);
    return handle;
}

void RoutineRunner::Suspend(uint32_t slot, std::coroutine_handle<> current, WaitKind kind, double seconds) {
    Slot& s = slots_[slot];
    s.current = current;
    s.kind = kind;
    s.suspendedFrame = inFrame_ ? time_.frameCount : time_.frameCount - 1;
    s.suspendedStep = time_.fixedStepCount;
    if (kind == WaitKind::ScaledSeconds) s.wakeAt = time_.time + seconds;
    else if (kind == WaitKind::RealtimeSeconds) s.wakeAt = time_.unscaledTime + seconds;
    else if (kind == WaitKind::FixedSeconds) s.wakeAt = time_.fixedTime + seconds;
    else s.wakeAt = 0.0;
}

void RoutineRunner::Resume(uint32_t index) {
    slots_[index].resuming = true;
    slots_[index].kind = WaitKind::None;
    std::coroutine_handle<> h = slots_[index].current;
    h.resume();
    // The vector may have grown while the routine ran; index again.
    Slot& s = slots_[index];
    s.resuming = false;
    if (s.active && (s.stopRequested || s.root.done())) Release(index);
}

void RoutineRunner::Finish(uint32_t index) {
    // Called from inside the routine's final suspension; freed once control is back in Resume.
    slots_[index].stopRequested = true;
}

void RoutineRunner::Release(uint32_t index) {
    Slot& s = slots_[index];
    if (!s.active) return;
    s.active = false;
    auto root = s.root;
    s.root = {};
    s.current = {};
    s.owner = nullptr;
    s.kind = WaitKind::None;
    s.stopRequested = false;
    if (++s.generation == 0) s.generation = 1;
    --running_;
    free_.push_back(index);
    if (root) root.destroy();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Slot& s = slots_[handle.slot];
    if (s.resuming) s.stopRequested = true;  // ends at its next wait
    else Release(handle.slot);
}

void RoutineRunner::StopAll(const Component* owner) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.active || s.owner != owner) continue;
        if (s.resuming) s.stopRequested = true;
        else Release(i);
    }
}

void RoutineRunner::StopEverything() {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].active) continue;
        if (slots_[i].resuming) slots_[i].stopRequested = true;
        else Release(i);
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return handle.valid() && handle.slot < slots_.size() && slots_[handle.slot].active &&
           slots_[handle.slot].generation == handle.generation && !slots_[handle.slot].stopRequested;
}

void RoutineRunner::ResumeFixed() {
    const std::size_t n = slots_.size();
    for (uint32_t i = 0; i < n; ++i) {
        const Slot& s = slots_[i];
        if (!s.active || s.resuming || s.stopRequested || s.suspendedStep >= time_.fixedStepCount) continue;
        // A fixed-seconds wait lasts at least one step; the tolerance absorbs the sum of 0.02 s steps.
        if (s.kind == WaitKind::FixedUpdate ||
            (s.kind == WaitKind::FixedSeconds && time_.fixedTime >= s.wakeAt - 1e-6))
            Resume(i);
    }
}

void RoutineRunner::ResumeFrame() {
    const std::size_t n = slots_.size();
    for (uint32_t i = 0; i < n; ++i) {
        const Slot& s = slots_[i];
        if (!s.active || s.resuming || s.stopRequested) continue;
        // Every wait lasts at least until the next frame.
        if (s.suspendedFrame >= time_.frameCount) continue;
        bool ready = false;
        switch (s.kind) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledSeconds: ready = time_.time >= s.wakeAt - 1e-9; break;
            case WaitKind::RealtimeSeconds: ready = time_.unscaledTime >= s.wakeAt - 1e-9; break;
            default: break;
        }
        if (ready) Resume(i);
    }
}

}  // namespace engine
