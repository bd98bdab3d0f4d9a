#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// Storage that comes from the system already zeroed (calloc): a big picture's memory is then
// taken a memory page at a time as it is written, instead of all at once by clearing it. A new
// element made without a value is left as the storage has it, so only a vector grown from fresh
// storage (made with a size, or grown past its capacity) reads as zeros: Bitmap never shrinks or
// regrows its pixels in place.
template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() noexcept = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n == 0) n = 1;
        void* p = std::calloc(n, sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const noexcept {
        return true;
    }
};

// An RGBA8 picture in memory, straight alpha, rows top to bottom. Pixel bytes are R, G, B, A.
struct Bitmap {
    int width = 0;
    int height = 0;
    // width * height * 4; transparent black when made
    std::vector<uint8_t, ZeroedAllocator<uint8_t>> pixels;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {}
    uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
    const uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
    Color GetPixel(int x, int y) const {
        const uint8_t* p = Row(y) + x * 4;
        return ColorFromRGBA8(p[0], p[1], p[2], p[3]);
    }
    // Copies src into this picture with its top-left corner at (x, y); clipped to the bounds.
    void Blit(const Bitmap& src, int x, int y);
};

}  // namespace engine
