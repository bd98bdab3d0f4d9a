#include "engine/render/SpriteAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShapeRecipe.h"

namespace engine {

SpriteAtlas::SpriteAtlas() {
    Bitmap white(4, 4);
    std::fill(white.pixels.begin(), white.pixels.end(), uint8_t{255});
    Sprite* s = const_cast<Sprite*>(Add("white", white));
    // Sample the middle only, so filtering never reaches the transparent padding.
    const float ps = float(pages_[s->page]->pixels.width);
    s->uv = {(s->x + 1.5f) / ps, (s->y + 1.5f) / ps, (s->x + 2.5f) / ps, (s->y + 2.5f) / ps};
    white_ = s;
}

Sprite& SpriteAtlas::Place(const Bitmap& pixels) {
    const int w = pixels.width, h = pixels.height;
    Page* page = nullptr;
    int px = 0, py = 0;
    if (w + PADDING * 2 > PAGE_SIZE / 2 || h + PADDING * 2 > PAGE_SIZE / 2) {
        auto p = std::make_unique<Page>();
        p->pixels = Bitmap(w, h);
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
            p->pixels = Bitmap(PAGE_SIZE, PAGE_SIZE);
            pages_.push_back(std::move(p));
            page = pages_.back().get();
        }
        px = page->shelfX + PADDING;
        py = page->shelfY + PADDING;
        page->shelfX += w + PADDING * 2;
        page->shelfH = std::max(page->shelfH, h + PADDING * 2);
    }
    page->pixels.Blit(pixels, px, py);
    if (page->dirtyX0 >= page->dirtyX1) {
        page->dirtyX0 = px;
        page->dirtyY0 = py;
        page->dirtyX1 = px + w;
        page->dirtyY1 = py + h;
    } else {
        page->dirtyX0 = std::min(page->dirtyX0, px);
        page->dirtyY0 = std::min(page->dirtyY0, py);
        page->dirtyX1 = std::max(page->dirtyX1, px + w);
        page->dirtyY1 = std::max(page->dirtyY1, py + h);
    }
    Sprite& s = sprites_.emplace_back();
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].get() == page) s.page = static_cast<int>(i);
    s.x = px;
    s.y = py;
    s.w = w;
    s.h = h;
    const float pw = float(page->pixels.width), ph = float(page->pixels.height);
    s.uv = {px / pw, py / ph, (px + w) / pw, (py + h) / ph};
    return s;
}

const Sprite* SpriteAtlas::Add(const std::string& name, const Bitmap& pixels, glm::vec4 border, glm::vec2 pivot,
                               float pixelsPerUnit) {
    Sprite& s = Place(pixels);
    s.name = name;
    s.border = border;
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit;
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        // Components already holding the old sprite see the new picture.
        *it->second = s;
        return it->second;
    }
    byName_[name] = &s;
    return &s;
}

const Sprite* SpriteAtlas::AddAnonymous(const Bitmap& pixels) { return &Place(pixels); }

const Sprite* SpriteAtlas::AddDynamic(const Bitmap& pixels) {
    auto p = std::make_unique<Page>();
    p->pixels = pixels;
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

bool SpriteAtlas::UpdateDynamic(const Sprite* sprite, const Bitmap& pixels) {
    auto it = std::find(dynamic_.begin(), dynamic_.end(), sprite);
    if (it == dynamic_.end()) return false;
    Sprite& s = **it;
    Page& page = *pages_[static_cast<std::size_t>(s.page)];
    if (pixels.width != page.pixels.width || pixels.height != page.pixels.height) {
        page.resized = true;
        s.w = pixels.width;
        s.h = pixels.height;
    }
    page.pixels.pixels = pixels.pixels;  // same size: the storage is reused
    page.pixels.width = pixels.width;
    page.pixels.height = pixels.height;
    page.dirtyX0 = page.dirtyY0 = 0;
    page.dirtyX1 = pixels.width;
    page.dirtyY1 = pixels.height;
    return true;
}

void SpriteAtlas::AddRecipes(const RecipeRegistry& registry) {
    for (const auto& [name, build] : registry.entries()) {
        const ShapeRecipe recipe = build();
        Add(name, Rasterize(recipe), recipe.border, recipe.pivot, recipe.pixelsPerUnit);
    }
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
    const bool all = syncedDevice_ != &device;
    syncedDevice_ = &device;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& p = *pages_[i];
        if (all || p.resized) {
            device.UploadPage(static_cast<int>(i), p.pixels, 0, 0, 0, 0);
            p.resized = false;
        } else if (p.dirtyX0 < p.dirtyX1) {
            device.UploadPage(static_cast<int>(i), p.pixels, p.dirtyX0, p.dirtyY0, p.dirtyX1 - p.dirtyX0,
                              p.dirtyY1 - p.dirtyY0);
        }
        p.dirtyX0 = p.dirtyX1 = 0;
    }
}

}  // namespace engine
