#pragma once
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace engine {

class RecipeRegistry;
class RenderDevice;

// Every picture the game draws, packed onto a few big pages (one texture each) so that a frame
// needs few draw calls. Sprites are added by name at start-up (from shape recipes) and glyphs
// as texts need them. A picture too big for a shared page gets a page of its own (baked arena
// floors, page backgrounds): still one quad to draw.
class SpriteAtlas {
public:
    static constexpr int PAGE_SIZE = 2048;
    static constexpr int PADDING = 2;

    SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Adds (or replaces, under the same name) a picture. Never fails: a full page opens a new one.
    const Sprite* Add(const std::string& name, const Bitmap& pixels, glm::vec4 border = glm::vec4(0.0f),
                      glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // Adds a picture without a name (glyphs); the pointer stays valid as long as the atlas.
    const Sprite* AddAnonymous(const Bitmap& pixels);
    // A picture redrawn while the game runs (the darkness of the dark arenas): it gets a page of
    // its own, and UpdateDynamic copies new pixels in, sent with the next Sync. A new size is
    // fine too (the page and its texture are remade). The pointer stays valid as long as the atlas.
    const Sprite* AddDynamic(const Bitmap& pixels);
    // False (and nothing changes) for a sprite that AddDynamic did not make.
    bool UpdateDynamic(const Sprite* sprite, const Bitmap& pixels);
    // Rasterises every recipe of the registry (replacing sprites of the same names).
    void AddRecipes(const RecipeRegistry& registry);
    // The named sprite, or null (and one warning per name) when there is none.
    const Sprite* Get(const std::string& name) const;
    const Sprite* Find(const std::string& name) const;
    // A small opaque white sprite for untextured quads (lines, plain rectangles, darkness).
    const Sprite* white() const { return white_; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Bitmap& pagePixels(int page) const { return pages_[page]->pixels; }
    // Sends changed pages to the device (call before drawing a frame). A new device gets all pages.
    void Sync(RenderDevice& device);

private:
    struct Page {
        Bitmap pixels;
        int shelfX = 0, shelfY = 0, shelfH = 0;
        bool shared = true;
        bool resized = false;  // sent whole with the next Sync
        int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;  // empty when x0 >= x1
    };
    Sprite& Place(const Bitmap& pixels);

    std::vector<std::unique_ptr<Page>> pages_;
    std::deque<Sprite> sprites_;
    std::vector<Sprite*> dynamic_;
    std::unordered_map<std::string, Sprite*> byName_;
    const Sprite* white_ = nullptr;
    RenderDevice* syncedDevice_ = nullptr;
    mutable std::unordered_map<std::string, bool> warned_;
};

}  // namespace engine
