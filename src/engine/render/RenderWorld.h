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
    // Builds the frame into its own list and draws it on the device.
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
                       bool clip);
    std::vector<Light2D*> lights_;
    std::vector<Camera*> cameras_;
    std::vector<ScreenLayer*> layers_;
    std::vector<ScreenLayer*> sortedLayers_;
    DrawList frame_;
};

}  // namespace engine
