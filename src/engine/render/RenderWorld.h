#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Screen.h"

namespace engine {

class Camera;
class Graphics;
class Light2D;
class RenderDevice;
class Renderer2D;
class SpriteAtlas;
class FontLibrary;

// What a renderer needs while it writes its triangles.
struct FrameContext {
    DrawList& list;
    Graphics& graphics;
    const ScreenInfo& screen;
    const Camera* camera;   // null: no world drawing
    Affine2 worldToDevice;  // world units to device pixels
    const std::vector<Light2D*>& lights;
};

// Something drawn over the world in screen space (interface canvases).
class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    virtual int layerOrder() const = 0;
    virtual void EmitLayer(FrameContext& ctx) = 0;
};

// The scene's drawing service: the lists of renderers, lights, cameras and canvases, and the
// frame builder. Add one per scene (scene.AddSystem<RenderWorld>(graphics)).
class RenderWorld : public SceneSystem {
public:
    explicit RenderWorld(Graphics& graphics) : graphics_(&graphics) {}

    Graphics& graphics() const { return *graphics_; }
    const ScreenInfo& screen() const { return screen_; }
    void SetScreen(const ScreenInfo& s) { screen_ = s; }

    // The first enabled camera is the main one.
    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }
    Color clearColor = {0.08f, 0.09f, 0.13f, 1.0f};

    // Fills `list` with the whole frame (world by sorting order, then screen layers). What sorts
    // under a renderer's opaque part (Renderer2D::OpaqueArea) is left out there: a renderer
    // wholly under it is skipped, a big one partly under it is drawn clipped to what shows.
    void BuildFrame(DrawList& list);

    // The baked layer. A bottom run of renderers that changes seldom or never (a backdrop, a
    // floor, walls, a tile layer that turns a tile now and then) is drawn into a picture of the
    // screen's size (RenderDevice::BakeLayer), and each frame copies that picture in one opaque
    // quad instead of drawing them one over another. It is redrawn whenever anything it holds
    // draws differently (a wall appears, a tile turns, the view or the screen changes). The run
    // is chosen each frame by what it saves: its pixels, less the copy and the redraws its
    // changes cost (from how often each renderer changed lately; one unchanged for QUIET_FRAMES
    // counts as never changing); nothing is baked unless it saves SAVING screens. The picture
    // is drawn as the frame would draw those renderers, so the pixels are the same. A view that
    // moves every frame changes everything, so never bakes.
    bool bakeStaticLayers = true;
    static constexpr int QUIET_FRAMES = 30;
    static constexpr float SAVING = 0.05f;
    // BuildFrame with the baked layer: `kept` says the device's layer still holds what this world
    // last baked. Returns true when `bake` got what the layer must hold now, to draw into it
    // before `list` (which then starts with the copy of the layer, DrawCommand::BAKED_LAYER).
    bool BuildFrame(DrawList& list, DrawList& bake, bool kept);
    // How many renderers from the bottom the last frame took from the baked layer (0: none).
    std::size_t bakedCount() const { return bakedCount_; }
    // The layer is kept in two parts when its bottom renderers rest and those above them change
    // now and then (a floor under tiles that turn): the lower part alone in a picture of its own
    // (RenderDevice::BakeLower), the layer drawn as a copy of it and the rest over it. A change
    // that touches a few small parts of the screen then patches the layer (RenderDevice::
    // PatchLayer): the lower part is copied back into rectangles round what changed and the rest
    // drawn again clipped to them. The rectangles are grown until no triangle crosses their edge,
    // so every triangle drawn there is drawn whole, and the pixels are those of drawing the whole
    // layer. When the last BuildFrame returned true: the list to draw into the lower part first
    // (null: the lower part stays as it is), and whether `bake` patches the layer rather than
    // redrawing it whole.
    const DrawList* bakeLower() const { return lowerRedraw_ ? &lowerList_ : nullptr; }
    bool bakeIsPatch() const { return patched_; }
    static constexpr float MAX_PATCH = 0.25f;  // screens: a larger change redraws the layer whole

    // Builds the frame into its own list and draws it on the device, with the baked layer on a
    // device that keeps one exactly (RenderDevice::canBake: SDL's software renderer).
    void Render(RenderDevice& device);
    const DrawList& lastFrame() const { return frame_; }

    void Add(Renderer2D* r);
    void Remove(Renderer2D* r);
    void Add(Light2D* l);
    void Remove(Light2D* l);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(ScreenLayer* s);
    void Remove(ScreenLayer* s);
    const std::vector<Light2D*>& lights() const { return lights_; }
    const std::vector<ScreenLayer*>& screenLayers() const { return layers_; }

private:
    Graphics* graphics_;
    ScreenInfo screen_;
    std::vector<Renderer2D*> renderers_;
    std::vector<Renderer2D*> sorted_;
    struct Cover {
        std::size_t index;  // in sorted_
        DeviceRect area;
    };
    std::vector<Cover> covers_;
    // Draws `r` where the covers from `firstCover` on leave its drawn area showing: not at all when
    // they hide it, else whole, or clipped to what shows when `clip`.
    void EmitUncovered(Renderer2D& r, FrameContext& ctx, const DeviceRect& drawn, std::size_t firstCover,
                       std::size_t endCover, bool clip);
    bool Build(DrawList& list, DrawList* bake, bool kept);
    // Emits sorted_[begin, end), each left out where the covers before `endCover` above it hide
    // it; with `track`, notes for each whether it wrote the same as last frame.
    void EmitRange(FrameContext& ctx, std::size_t begin, std::size_t end, std::size_t endCover, bool track,
                   bool stage = false);
    std::size_t ChooseBaked() const;
    // Fills `bake` with what the device's layer needs now that its renderers wrote stage_.
    void PrepareBake(DrawList& bake, bool kept, std::size_t still, std::size_t quiet, float sw, float sh);
    // The rectangles (in patches_) where stage_ differs from bakedWhat_, when only renderers
    // above the lower part changed and the rectangles are small.
    bool FindPatches(float sw, float sh);
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    std::vector<PixelBox> patches_;
    std::vector<uint8_t> vertexChanged_;
    std::vector<std::size_t> stageStartV_, stageStartI_;  // where each staged renderer begins
    DrawList lowerList_;
    bool lowerRedraw_ = false, patched_ = false;
    bool split_ = false;          // the device's layer is kept in two parts
    std::size_t lowerCount_ = 0;  // renderers in the lower part
    float layerCost_ = 0.0f;      // screens drawn into the layer per frame lately
    int64_t stillFrame_ = 0;
    DrawList stage_;      // this frame's bottom layers, before they go to the baked layer or the frame
    DrawList bakedWhat_;  // what the device's baked layer holds
    DrawList bakeList_;   // handed to the device
    uint64_t bakeTicket_ = 0;
    uint64_t bakedReplacements_ = 0;
    Color bakedClear_{};
    int bakedW_ = 0, bakedH_ = 0;
    std::size_t bakedCount_ = 0;
    std::vector<Light2D*> lights_;
    std::vector<Camera*> cameras_;
    std::vector<ScreenLayer*> layers_;
    std::vector<ScreenLayer*> sortedLayers_;
    DrawList frame_;
};

}  // namespace engine
