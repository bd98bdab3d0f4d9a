/*
 * Packs pictures onto texture pages and sends the changed parts to the render device. A picture is
 * either placed and copied at once, or kept in `pending_` as a drawing function until DrawnPage, a
 * prefetch or pagePixels asks for it; both ways end in Reserve, which picks the place, and Blit,
 * which copies the pixels and widens the page's dirty rectangle. Sync then uploads what is dirty
 * and clears the marks, so it has to run after the frame's pictures are drawn and before the
 * device samples them. Sprites sit in a deque, whose elements keep their addresses as it grows, so
 * the raw pointers held by the name table, `pending_` and callers stay good.
 */
#include "engine/render/SpriteAtlas.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShapeRecipe.h"

namespace engine {

SpriteAtlas::SpriteAtlas() {
    // Placed at once (drawing code reads its coordinates directly), drawn with the first frame.
    Sprite* s = &Place(4, 4);
    s->pendingIn = this;
    pending_.emplace(s, [] {
        Bitmap white(4, 4);
        std::fill(white.pixels.begin(), white.pixels.end(), uint8_t{255});
        return white;
    });
    Name("white", *s, glm::vec4(0.0f), {0.5f, 0.5f}, 100.0f);
    // Sample the middle only, so filtering never reaches the transparent padding.
    const float ps = float(pages_[s->page]->width);
    // Replaces the coordinates Reserve gave for the full 4 x 4 square by those of its middle
    // texel-wide part: placed first, at x = 2, it is sampled from 3.5 / 2048 to 4.5 / 2048.
    s->uv = {(s->x + 1.5f) / ps, (s->y + 1.5f) / ps, (s->x + 2.5f) / ps, (s->y + 2.5f) / ps};
    white_ = s;
}

// `pendingIn` must be set, as DrawnPage checks before calling: it is dereferenced without a test.
void Sprite::DrawPendingSprite(const Sprite& s) { s.pendingIn->DrawPending(s); }

Sprite& SpriteAtlas::Place(int w, int h) {
    Sprite& s = sprites_.emplace_back();
    Reserve(s, w, h);
    return s;
}

// Shelf packing: pictures go side by side along a shelf as high as its tallest one, and the next
// shelf starts below it. The first shared page with room wins, and a new page opens when none has
// any. This fixes place and coordinates but touches no pixels, so a page can exist without memory
// until Blit.
void SpriteAtlas::Reserve(Sprite& s, int w, int h) {
    Page* page = nullptr;
    int px = 0, py = 0;
    // With PAGE_SIZE 2048 and PADDING 2 the limit is 1020 pixels a side: 1021 + 4 exceeds 1024. A
    // page of its own has exactly the picture's size, without padding, so the picture starts at 0,
    // 0.
    if (w + PADDING * 2 > PAGE_SIZE / 2 || h + PADDING * 2 > PAGE_SIZE / 2) {
        auto p = std::make_unique<Page>();
        p->width = w;
        p->height = h;
        p->shared = false;
        pages_.push_back(std::move(p));
        page = pages_.back().get();
    } else {
        for (auto& candidate : pages_) {
            if (!candidate->shared) continue;
            Page& p = *candidate;
            if (p.shelfX + w + PADDING * 2 > PAGE_SIZE) {  // next shelf
                p.shelfY += p.shelfH;
                p.shelfX = 0;
                p.shelfH = 0;
            }
            if (p.shelfY + h + PADDING * 2 > PAGE_SIZE) continue;
            page = &p;
            break;
        }
        if (!page) {
            auto p = std::make_unique<Page>();
            p->width = p->height = PAGE_SIZE;
            pages_.push_back(std::move(p));
            page = pages_.back().get();
        }
        px = page->shelfX + PADDING;
        py = page->shelfY + PADDING;
        // The padding is counted on both sides, so neighbours end up 4 pixels apart: a 64 pixel
        // wide picture at shelfX 0 is placed at x = 2 and moves shelfX to 68.
        page->shelfX += w + PADDING * 2;
        page->shelfH = std::max(page->shelfH, h + PADDING * 2);
    }
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].get() == page) s.page = static_cast<int>(i);
    s.x = px;
    s.y = py;
    s.w = w;
    s.h = h;
    const float pw = float(page->width), ph = float(page->height);
    s.uv = {px / pw, py / ph, (px + w) / pw, (py + h) / ph};
}

namespace {
// Hands a freshly cleared picture's memory back to the system: it reads as zeros again and is
// taken back a memory page at a time as it is written, so a big atlas page that is mostly
// empty (the first one, on Home) costs what is drawn on it rather than all 16 MB.
void ReleaseUntouched(Bitmap& b) {
    const long size = ::sysconf(_SC_PAGESIZE);
    if (size <= 0 || b.pixels.size() < static_cast<std::size_t>(size) * 16) return;
    const auto start = reinterpret_cast<std::uintptr_t>(b.pixels.data());
    const auto end = start + b.pixels.size();
    // Rounded inward to whole memory pages, since the partial ones at either end may also hold
    // other data, which would be wiped. With 4096-byte pages, a buffer from 5000 to 21000 gives
    // back 8192 to 20480.
    const std::uintptr_t first = (start + size - 1) / size * size, last = end / size * size;
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}
}  // namespace

// The sprite must already have a page and place from Reserve. The page's memory is created here,
// with the first picture copied onto it.
void SpriteAtlas::Blit(Sprite& s, const Bitmap& pixels) {
    Page& page = *pages_[static_cast<std::size_t>(s.page)];
    if (page.pixels.width == 0) {
        page.pixels = Bitmap(page.width, page.height);
        ReleaseUntouched(page.pixels);
        page.resized = true;  // a device has not seen this page yet
    }
    // A drawing of another size goes through a bitmap of the reserved size, so what reaches the
    // page covers exactly the sprite's place and not its neighbours.
    if (pixels.width != s.w || pixels.height != s.h) {
        Log::Warning("The picture {} was drawn {} x {} instead of {} x {}", s.name, pixels.width,
                     pixels.height, s.w, s.h);
        Bitmap fitted(s.w, s.h);
        fitted.Blit(pixels, 0, 0);
        page.pixels.Blit(fitted, s.x, s.y);
    } else {
        page.pixels.Blit(pixels, s.x, s.y);
    }
    const int px = s.x, py = s.y, w = s.w, h = s.h;
    // One rectangle covers everything changed since the last Sync: changes at x 2 to 66 and 70 to
    // 102 become 2 to 102, including the untouched gap.
    if (page.dirtyX0 >= page.dirtyX1) {
        page.dirtyX0 = px;
        page.dirtyY0 = py;
        page.dirtyX1 = px + w;
        page.dirtyY1 = py + h;
    } else {
        page.dirtyX0 = std::min(page.dirtyX0, px);
        page.dirtyY0 = std::min(page.dirtyY0, py);
        page.dirtyX1 = std::max(page.dirtyX1, px + w);
        page.dirtyY1 = std::max(page.dirtyY1, py + h);
    }
}

// Gives the sprite its name and returns the pointer to keep, which for a name already taken is the
// old sprite and not `s`. Callers must go on with the returned one: `s` then stays in the deque as
// an unused copy.
const Sprite* SpriteAtlas::Name(const std::string& name, Sprite& s, glm::vec4 border, glm::vec2 pivot,
                                float pixelsPerUnit) {
    s.name = name;
    s.border = border;
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit;
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        // Components already holding the old sprite see the new picture; a drawing still owed
        // to the new place follows it to the old sprite.
        Sprite* old = it->second;
        ++replacements_;
        // Any drawing still owed to the old picture is dropped before the overwrite; otherwise the
        // emplace below would find the key taken and keep the outdated function.
        pending_.erase(old);
        *old = s;
        if (auto p = pending_.find(&s); p != pending_.end()) {
            // Moved out before the erase destroys it, and the erase comes before the emplace,
            // which may rehash and invalidate `p`.
            auto draw = std::move(p->second);
            pending_.erase(p);
            pending_.emplace(old, std::move(draw));
        }
        s.pendingIn = nullptr;
        return old;
    }
    byName_[name] = &s;
    return &s;
}

const Sprite* SpriteAtlas::Add(const std::string& name, const Bitmap& pixels, glm::vec4 border,
                               glm::vec2 pivot, float pixelsPerUnit) {
    Sprite& s = Place(pixels.width, pixels.height);
    s.name = name;
    Blit(s, pixels);
    return Name(name, s, border, pivot, pixelsPerUnit);
}

const Sprite* SpriteAtlas::AddLater(const std::string& name, int width, int height,
                                    std::function<Bitmap()> draw, glm::vec4 border, glm::vec2 pivot,
                                    float pixelsPerUnit) {
    Sprite& s = sprites_.emplace_back();
    s.page = -1;  // placed when drawn, so the pictures shown first share the first pages
    s.w = std::max(width, 1);
    s.h = std::max(height, 1);
    s.pendingIn = this;
    pending_.emplace(&s, std::move(draw));
    return Name(name, s, border, pivot, pixelsPerUnit);
}

void SpriteAtlas::DrawPending(const Sprite& sprite) {
    auto it = pending_.find(&sprite);
    // Cleared before drawing, so that asking for this sprite's page while `draw` runs does not
    // start the drawing again.
    sprite.pendingIn = nullptr;
    if (it == pending_.end()) return;
    // Taken out first: drawing may add pictures (and rehash the table).
    const std::function<Bitmap()> draw = std::move(it->second);
    pending_.erase(it);
    Sprite& s = const_cast<Sprite&>(sprite);
    // The white sprite already has its place from the constructor; those from AddLater get theirs
    // now.
    if (s.page < 0) Reserve(s, s.w, s.h);
    Blit(s, draw());
}

void SpriteAtlas::Prefetch(const Sprite* sprite) {
    if (sprite && sprite->pendingIn) DrawPending(*sprite);
}

void SpriteAtlas::PrefetchAll() {
    // In the order the pictures were placed, so pages fill as they always did.
    for (Sprite& s : sprites_)
        if (s.pendingIn) DrawPending(s);
}

int SpriteAtlas::allocatedPageCount() const {
    int n = 0;
    for (const auto& p : pages_) n += p->pixels.width > 0 ? 1 : 0;
    return n;
}

const Bitmap& SpriteAtlas::pagePixels(int page) {
    // Catches a sprite that has a place but no pixels yet, such as the white one. Those still at
    // page -1 are left waiting.
    for (Sprite& s : sprites_)
        if (s.pendingIn && s.page == page) DrawPending(s);
    Page& p = *pages_[static_cast<std::size_t>(page)];
    if (p.pixels.width == 0) p.pixels = Bitmap(p.width, p.height);
    return p.pixels;
}

const Sprite* SpriteAtlas::AddAnonymous(const Bitmap& pixels) {
    Sprite& s = Place(pixels.width, pixels.height);
    Blit(s, pixels);
    return &s;
}

// The picture fills its page, so the coordinates are 0 to 1 and stay right when UpdateDynamic
// changes the size.
const Sprite* SpriteAtlas::AddDynamic(const Bitmap& pixels) {
    auto p = std::make_unique<Page>();
    p->pixels = pixels;
    p->width = pixels.width;
    p->height = pixels.height;
    p->shared = false;
    p->resized = true;
    pages_.push_back(std::move(p));
    Sprite& s = sprites_.emplace_back();
    s.page = static_cast<int>(pages_.size()) - 1;
    s.w = pixels.width;
    s.h = pixels.height;
    s.uv = {0.0f, 0.0f, 1.0f, 1.0f};
    dynamic_.push_back(&s);
    return &s;
}

bool SpriteAtlas::IsDynamicPage(int page) const {
    if (page < 0) return false;
    for (const Sprite* s : dynamic_)
        if (s->page == page) return true;
    return false;
}

bool SpriteAtlas::UpdateDynamic(const Sprite* sprite, const Bitmap& pixels) {
    auto it = std::find(dynamic_.begin(), dynamic_.end(), sprite);
    if (it == dynamic_.end()) return false;
    Sprite& s = **it;
    Page& page = *pages_[static_cast<std::size_t>(s.page)];
    // A new size marks the page `resized`, which makes Sync take the full upload instead of the
    // dirty rectangle.
    if (pixels.width != page.pixels.width || pixels.height != page.pixels.height) {
        page.resized = true;
        s.w = pixels.width;
        s.h = pixels.height;
    }
    page.pixels.pixels = pixels.pixels;  // same size: the storage is reused
    page.pixels.width = page.width = pixels.width;
    page.pixels.height = page.height = pixels.height;
    page.dirtyX0 = page.dirtyY0 = 0;
    page.dirtyX1 = pixels.width;
    page.dirtyY1 = pixels.height;
    return true;
}

void SpriteAtlas::AddRecipes(const RecipeRegistry& registry) {
    for (const auto& [name, build] : registry.entries()) {
        ShapeRecipe recipe = build();
        const int w = std::max(1, recipe.width), h = std::max(1, recipe.height);
        const glm::vec4 border = recipe.border;
        const glm::vec2 pivot = recipe.pivot;
        const float ppu = recipe.pixelsPerUnit;
        // Worked out before the recipe is moved into the drawing function, which takes its layers
        // away.
        const std::array<PixelRect, 2> opaque = OpaqueArea(recipe);
        const Sprite* s = AddLater(
            name, w, h, [r = std::move(recipe)] { return Rasterize(r); }, border, pivot, ppu);
        // Set on the returned sprite and after AddLater, because replacing a name overwrites the
        // old sprite's `opaque` with the new one's empty parts.
        SetOpaqueArea(s, OpaqueParts(opaque));
    }
}

void SpriteAtlas::SetOpaqueArea(const Sprite* sprite, const std::array<glm::vec4, 2>& parts) {
    if (sprite) const_cast<Sprite*>(sprite)->opaque = parts;  // one of ours: the atlas owns its sprites
}

const Sprite* SpriteAtlas::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const Sprite* SpriteAtlas::Get(const std::string& name) const {
    const Sprite* s = Find(name);
    if (!s && !warned_[name]) {
        warned_[name] = true;
        Log::Warning("There is no sprite named {}", name);
    }
    return s;
}

void SpriteAtlas::Sync(RenderDevice& device) {
    // Also true on the first call, when no device has been synced yet.
    const bool all = syncedDevice_ != &device;
    syncedDevice_ = &device;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& p = *pages_[i];
        // Skipping is harmless even for a new device: the first Blit sets `resized`, which sends
        // the page from row 0.
        if (p.pixels.width == 0) continue;  // nothing drawn on it yet
        const int page = static_cast<int>(i);
        if (all || p.resized) p.sentRows = 0;
        if (p.shared) {
            // Every row holding a placed picture or its padding; the rest is never sampled.
            const int used = std::min(p.height, p.shelfY + p.shelfH);
            // Say 68 rows are sent and a new shelf of 36 brings `used` to 104: rows 68 to 103 go
            // out, or 2 to 103 if a picture at y = 2 changed as well.
            if (used > p.sentRows) {
                // Whole rows from the first unsent (or first changed) one down to the last used.
                const int top = p.dirtyX0 < p.dirtyX1 ? std::min(p.dirtyY0, p.sentRows) : p.sentRows;
                device.UploadPage(page, p.pixels, 0, top, p.width, used - top);
                p.sentRows = used;
            } else if (p.dirtyX0 < p.dirtyX1) {
                device.UploadPage(page, p.pixels, p.dirtyX0, p.dirtyY0, p.dirtyX1 - p.dirtyX0,
                                  p.dirtyY1 - p.dirtyY0);
            }
        } else if (all || p.resized) {
            device.UploadPage(page, p.pixels, 0, 0, 0, 0);
        } else if (p.dirtyX0 < p.dirtyX1) {
            device.UploadPage(page, p.pixels, p.dirtyX0, p.dirtyY0, p.dirtyX1 - p.dirtyX0,
                              p.dirtyY1 - p.dirtyY0);
        }
        p.resized = false;
        // Equal x values are enough to mark the rectangle empty; Blit then sets all four sides
        // afresh.
        p.dirtyX0 = p.dirtyX1 = 0;
    }
}

}  // namespace engine
