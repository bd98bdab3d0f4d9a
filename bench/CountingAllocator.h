#pragma once
#include <cstdint>

// Counts heap allocations of the whole program. CountingAllocator.cpp replaces the global
// operator new and delete (every form), so linking it into a benchmark is all it takes; each
// bench program links it. Counting is a relaxed atomic add per allocation, cheap enough to leave
// on while timing.
namespace bench {

// Calls of any global operator new since the program started (all threads).
uint64_t AllocationCount();
// Bytes asked for by those calls.
uint64_t AllocatedBytes();

// Counts the allocations made while it is alive, e.g. around the frames of a benchmark loop:
//   bench::AllocationScope allocs;
//   for (auto _ : state) scene.Tick(dt);
//   state.counters["allocs_per_frame"] = double(allocs.count()) / state.iterations();
// Allocations on other threads in that time are counted too.
class AllocationScope {
public:
    AllocationScope() : startCount_(AllocationCount()), startBytes_(AllocatedBytes()) {}
    uint64_t count() const { return AllocationCount() - startCount_; }
    uint64_t bytes() const { return AllocatedBytes() - startBytes_; }
    // Starts counting again from now.
    void Reset() {
        startCount_ = AllocationCount();
        startBytes_ = AllocatedBytes();
    }

private:
    uint64_t startCount_;
    uint64_t startBytes_;
};

}  // namespace bench
