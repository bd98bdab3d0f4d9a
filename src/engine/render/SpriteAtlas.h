#pragma once
#include <cstdint>
#include <deque>
#include <functional>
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
//
// Drawing procedural art is the slow part of starting, and most of it is not on screen yet, so a
// picture may be added as a promise (AddLater): it gets its name and size at once, and its place,
// texture coordinates and pixels when something first draws it (Sprite::DrawnPage, which drawing
// code asks for before it reads the coordinates) or Prefetch asks. So the pictures shown first
// share the first pages, and a page gets its memory when its first picture is drawn: a run that
// shows nothing allocates none.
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
    // Calls `draw` (which must return a width x height bitmap) and places the result the first
    // time the sprite is drawn or prefetched. Replaces a sprite of the same name.
    const Sprite* AddLater(const std::string& name, int width, int height, std::function<Bitmap()> draw,
                           glm::vec4 border = glm::vec4(0.0f), glm::vec2 pivot = {0.5f, 0.5f},
                           float pixelsPerUnit = 100.0f);
    // Marks the parts of a picture that are fully opaque (pixels x0, y0, x1, y1), see Sprite::opaque.
    void SetOpaqueArea(const Sprite* sprite, const std::array<glm::vec4, 2>& parts);
    // Draws a waiting picture now (nothing for a drawn one or null).
    void Prefetch(const Sprite* sprite);
    // Draws every waiting picture.
    void PrefetchAll();
    int pendingCount() const { return static_cast<int>(pending_.size()); }
    // Adds a picture without a name (glyphs); the pointer stays valid as long as the atlas.
    const Sprite* AddAnonymous(const Bitmap& pixels);
    // A picture redrawn while the game runs (the darkness of the dark arenas): it gets a page of
    // its own, and UpdateDynamic copies new pixels in, sent with the next Sync. A new size is
    // fine too (the page and its texture are remade). The pointer stays valid as long as the atlas.
    const Sprite* AddDynamic(const Bitmap& pixels);
    // False (and nothing changes) for a sprite that AddDynamic did not make.
    bool UpdateDynamic(const Sprite* sprite, const Bitmap& pixels);
    // Adds every recipe of the registry, replacing sprites of the same names; each is rasterised
    // when first drawn.
    void AddRecipes(const RecipeRegistry& registry);
    // The named sprite, or null (and one warning per name) when there is none.
    const Sprite* Get(const std::string& name) const;
    const Sprite* Find(const std::string& name) const;
    // A small opaque white sprite for untextured quads (lines, plain rectangles, darkness).
    const Sprite* white() const { return white_; }

    // True for the page of a picture AddDynamic made: its pixels change under the same place.
    bool IsDynamicPage(int page) const;
    // Counts the pictures replaced under their names: a drawing of the old ones is out of date.
    uint64_t replacements() const { return replacements_; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Pages holding pixels: those with at least one drawn picture.
    int allocatedPageCount() const;
    // The page's pixels with every picture placed on it drawn (allocating it if need be).
    const Bitmap& pagePixels(int page);
    // Sends changed pages to the device (call before drawing a frame). A new device gets all pages.
    // A shared page is sent only as far down as pictures have been placed on it (whole rows, with
    // their padding): the first page on Home is mostly empty, and the rows below are sent as the
    // shelves reach them.
    void Sync(RenderDevice& device);

private:
    friend struct Sprite;
    struct Page {
        int width = 0, height = 0;
        Bitmap pixels;  // empty until the first picture on the page is drawn
        int shelfX = 0, shelfY = 0, shelfH = 0;
        bool shared = true;
        bool resized = false;  // sent again with the next Sync
        int sentRows = 0;      // a shared page's rows from the top that the device holds, whole
        int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;  // empty when x0 >= x1
    };
    Sprite& Place(int w, int h);
    void Reserve(Sprite& s, int w, int h);
    void Blit(Sprite& s, const Bitmap& pixels);
    const Sprite* Name(const std::string& name, Sprite& s, glm::vec4 border, glm::vec2 pivot,
                       float pixelsPerUnit);
    void DrawPending(const Sprite& s);

    std::vector<std::unique_ptr<Page>> pages_;
    std::deque<Sprite> sprites_;
    std::vector<Sprite*> dynamic_;
    std::unordered_map<std::string, Sprite*> byName_;
    std::unordered_map<const Sprite*, std::function<Bitmap()>> pending_;
    const Sprite* white_ = nullptr;
    uint64_t replacements_ = 0;
    RenderDevice* syncedDevice_ = nullptr;
    mutable std::unordered_map<std::string, bool> warned_;
};

}  // namespace engine
