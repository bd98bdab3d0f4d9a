#pragma once
#include <memory>

#include "engine/render/DefaultArt.h"
#include "engine/render/Graphics.h"

namespace engine {

// One headless picture store with the default art, shared by a test program's renderer tests.
inline Graphics& DefaultArtForTests() {
    static std::unique_ptr<Graphics> g = [] {
        auto made = std::make_unique<Graphics>(nullptr);
        RegisterDefaultArt(made->recipes());
        made->BuildAtlas();
        return made;
    }();
    return *g;
}

}  // namespace engine
