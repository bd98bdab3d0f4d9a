#include "engine/render/RenderWorld.h"

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/headless/NullRenderDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DefaultArt.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PhysicsDebugRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include "support/DefaultArtStore.h"

namespace engine {
namespace {

struct WorldRig {
    WorldRig() {
        world = &scene.AddSystem<RenderWorld>(DefaultArtForTests());
        world->SetScreen(ScreenInfo::Of(1280, 720));
        camera = &scene.CreateObject("Main Camera").AddComponent<Camera>();
    }
    SpriteRenderer& Sprite(const char* name, glm::vec2 pos, Color tint, int layer = 0, int order = 0) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(pos);
        auto& sr = o.AddComponent<SpriteRenderer>(DefaultArtForTests().GetSprite("circle"), tint);
        sr.sortingLayer = layer;
        sr.sortingOrder = order;
        return sr;
    }
    const DrawList& Build() {
        world->BuildFrame(list);
        return list;
    }
    Scene scene;
    RenderWorld* world = nullptr;
    Camera* camera = nullptr;
    DrawList list;
};

uint8_t RedOfQuad(const DrawList& l, int quad) { return l.vertices()[static_cast<std::size_t>(quad) * 4].r; }

TEST(RenderWorldOrder, SortingLayerThenOrderThenCreation) {
    WorldRig rig;
    // The red channel numbers the sprites in the order they must be drawn.
    rig.Sprite("e", {0, 0}, ColorFromRGBA8(5, 0, 0), 1, -5);
    rig.Sprite("b", {0, 0}, ColorFromRGBA8(2, 0, 0), 0, 3);
    rig.Sprite("c", {0, 0}, ColorFromRGBA8(3, 0, 0), 0, 3);
    rig.Sprite("a", {0, 0}, ColorFromRGBA8(1, 0, 0), 0, -1);
    rig.Sprite("d", {0, 0}, ColorFromRGBA8(4, 0, 0), 0, 7);
    const DrawList& l = rig.Build();
    ASSERT_EQ(l.vertices().size(), 20u);
    for (int q = 0; q < 5; ++q) EXPECT_EQ(RedOfQuad(l, q), q + 1);
}

TEST(RenderWorldOrder, HiddenAndDisabledRenderersAreNotDrawn) {
    WorldRig rig;
    SpriteRenderer& a = rig.Sprite("a", {0, 0}, colors::White);
    SpriteRenderer& b = rig.Sprite("b", {0, 0}, colors::White);
    a.gameObject().SetActive(false);
    b.SetEnabled(false);
    EXPECT_TRUE(rig.Build().vertices().empty());
    a.gameObject().SetActive(true);
    EXPECT_EQ(rig.Build().vertices().size(), 4u);
}

TEST(RenderWorldBatching, ManySpritesOfOneAtlasPageAreOneDrawCall) {
    WorldRig rig;
    NullRenderDevice device;
    for (int i = 0; i < 300; ++i) {
        SpriteRenderer& s = rig.Sprite("s", {float(i % 20) - 10.0f, float(i / 20) - 7.0f},
                                       Color{float(i % 7) / 7.0f, 0.5f, 1.0f, 1.0f}, 0, i % 5);
        s.transform().SetRotation(float(i) * 7.0f);
        if (i % 3 == 0) s.sprite = DefaultArtForTests().GetSprite("icon_star");
    }
    GameObject& lineObj = rig.scene.CreateObject("Line");
    lineObj.AddComponent<LineRenderer>().positions = {{-5, 0}, {0, 1}, {5, 0}};
    rig.world->Render(device);
    EXPECT_EQ(device.lastDrawCalls(), 1);
    EXPECT_EQ(rig.world->lastFrame().vertices().size(), 300u * 4 + 6);
}

TEST(RenderWorldSprites, PlacedByPoseSizePivotAndFlip) {
    WorldRig rig;
    SpriteRenderer& s = rig.Sprite("s", {1, 1}, colors::White);
    s.size = {2.0f, 1.0f};
    s.transform().SetRotation(90.0f);
    const DrawList& l = rig.Build();
    // 72 pixels per unit at 720 high; (1, 1) is 72 right and 72 up of the middle.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const DrawVertex& v : l.vertices()) {
        lo = glm::min(lo, v.pos);
        hi = glm::max(hi, v.pos);
    }
    EXPECT_NEAR((lo.x + hi.x) / 2, 712.0f, 0.01f);
    EXPECT_NEAR((lo.y + hi.y) / 2, 288.0f, 0.01f);
    EXPECT_NEAR(hi.x - lo.x, 72.0f, 0.01f);   // turned a quarter: 1 unit wide on screen
    EXPECT_NEAR(hi.y - lo.y, 144.0f, 0.01f);  // and 2 high
    const glm::vec2 uv0 = l.vertices()[0].uv;
    s.flipX = true;
    EXPECT_NE(rig.Build().vertices()[0].uv.x, uv0.x);
    EXPECT_EQ(rig.Build().vertices()[0].uv.y, uv0.y);
}

// The darkness drawn at a device point: the alpha of the nearest texel of the layer's picture.
float DarknessAt(const DarknessLayer& dark, glm::vec2 p) {
    const Sprite* map = dark.mapSprite();
    if (!map) return -1.0f;
    const Bitmap& page = DefaultArtForTests().atlas().pagePixels(map->page);
    const int x = std::clamp(int(std::lround(p.x / dark.cell())), 0, page.width - 1);
    const int y = std::clamp(int(std::lround(p.y / dark.cell())), 0, page.height - 1);
    return page.GetPixel(x, y).a;
}

TEST(DarknessLayer, LightsCutSoftHolesByRadiusAndIntensity) {
    WorldRig rig;
    auto& dark = rig.scene.CreateObject("Darkness").AddComponent<DarknessLayer>();
    dark.color = {0, 0, 0, 0.9f};
    GameObject& lampObj = rig.scene.CreateObject("Lamp");
    lampObj.transform().SetPosition({-4, 0});
    Light2D& lamp = lampObj.AddComponent<Light2D>();
    lamp.radius = 2.0f;
    lamp.intensity = 1.0f;

    // Lamp at (-4, 0) is device (352, 360); 2 units is 144 pixels.
    const DrawList& l = rig.Build();
    EXPECT_NEAR(DarknessAt(dark, {352, 360}), 0.0f, 0.02f);  // fully lit in the middle
    const float halfway = DarknessAt(dark, {352 + 72, 360});
    EXPECT_GT(halfway, 0.1f);  // fading ...
    EXPECT_LT(halfway, 0.85f);
    EXPECT_NEAR(DarknessAt(dark, {352 + 150, 360}), 0.9f, 0.01f);  // ... dark past the radius
    EXPECT_NEAR(DarknessAt(dark, {1200, 100}), 0.9f, 0.01f);
    // One quad covering the whole screen.
    ASSERT_EQ(l.vertices().size(), 4u);
    EXPECT_LE(l.vertices()[0].pos.x, 0.0f);
    EXPECT_GE(l.vertices()[2].pos.y, 720.0f);

    // Brighter widens the bright core; 0 switches the light off (the lightning of the dark arena).
    lamp.intensity = 3.0f;
    rig.Build();
    EXPECT_LT(DarknessAt(dark, {352 + 72, 360}), halfway);
    lamp.intensity = 0.0f;
    rig.Build();
    EXPECT_NEAR(DarknessAt(dark, {352, 360}), 0.9f, 0.01f);
    lamp.intensity = 1.0f;
    lampObj.SetActive(false);
    rig.Build();
    EXPECT_NEAR(DarknessAt(dark, {352, 360}), 0.9f, 0.01f);
}

TEST(GradientBackdrop, CoversTheViewTopToBottom) {
    WorldRig rig;
    auto& g = rig.scene.CreateObject("Sky").AddComponent<GradientBackdrop>();
    g.top = ColorFromRGBA8(200, 0, 0);
    g.bottom = ColorFromRGBA8(0, 0, 100);
    const DrawList& l = rig.Build();
    ASSERT_EQ(l.vertices().size(), 4u);
    for (const DrawVertex& v : l.vertices()) {
        if (v.pos.y == 0.0f) EXPECT_EQ(v.r, 200);
        else {
            EXPECT_EQ(v.pos.y, 720.0f);
            EXPECT_EQ(v.b, 100);
        }
    }
}

// What sorts under an opaque floor is left out where the floor hides it: a sprite wholly under it
// is not drawn, a backdrop is drawn only in the bands round it; a floor that is turned or see-through
// hides nothing.
TEST(RenderWorldCovers, WhatAnOpaqueFloorHidesIsLeftOut) {
    WorldRig rig;
    auto& back = rig.scene.CreateObject("Sky").AddComponent<GradientBackdrop>();
    back.sortingOrder = -110;
    rig.Sprite("Under", {1.0f, 0.5f}, colors::White, 0, -105);
    GameObject& floorObj = rig.scene.CreateObject("Floor");
    auto& floor = floorObj.AddComponent<SpriteRenderer>(DefaultArtForTests().Picture("test/floor", [] {
        ShapeRecipe r;
        r.width = 800;
        r.height = 400;
        r.Add(ShapePrimitive::RoundedBox({400, 200}, {800, 400}, 0), ColorFromRGBA8(30, 90, 40));
        return r;
    }));
    floor.sortingOrder = -100;
    rig.Sprite("Over", {0.0f, 0.0f}, colors::White, 0, 0);

    auto quads = [](const DrawList& l) { return int(l.vertices().size() / 4); };
    const DrawList& l = rig.Build();
    // Four bands of the backdrop, the floor, the sprite over it.
    EXPECT_EQ(quads(l), 6);
    int bands = 0;
    long bandPixels = 0;
    for (const DrawCommand& c : l.commands())
        if (c.clip.enabled) {
            ++bands;
            bandPixels += long(c.clip.w) * c.clip.h;
        }
    EXPECT_EQ(bands, 4);
    // The floor's own rectangle on the screen, less the band kept under its edge.
    DeviceRect drawn;
    ASSERT_TRUE(
        floor.DrawnArea(FrameContext{rig.list, DefaultArtForTests(), rig.world->screen(), rig.camera,
                                     rig.camera->WorldToDevice(rig.world->screen()), rig.world->lights()},
                        drawn));
    const long screen = 1280L * 720L;
    EXPECT_GT(bandPixels, screen - long(drawn.area()));
    EXPECT_LT(bandPixels, screen - long(drawn.area()) + 8L * long(drawn.x1 - drawn.x0 + drawn.y1 - drawn.y0));

    floorObj.transform().SetRotation(10.0f);
    EXPECT_EQ(quads(rig.Build()), 4);
    floorObj.transform().SetRotation(0.0f);
    floor.color.a = 0.9f;
    EXPECT_EQ(quads(rig.Build()), 4);
    floor.color.a = 1.0f;
    floorObj.transform().SetPosition({30.0f, 0.0f});  // off the screen: hides nothing there
    EXPECT_EQ(quads(rig.Build()), 4);
}

bool StartsWithBakedLayer(const DrawList& l) {
    return !l.commands().empty() && l.commands().front().page == DrawCommand::BAKED_LAYER;
}

TEST(RenderWorldBake, LayersAtRestAreBakedAndLeaveWhenTheyMove) {
    WorldRig rig;
    auto& back = rig.scene.CreateObject("Sky").AddComponent<GradientBackdrop>();
    back.sortingOrder = -110;
    SpriteRenderer& decor = rig.Sprite("Decor", {-2.0f, 1.0f}, ColorFromRGBA8(200, 180, 40, 128), 0, -50);
    decor.size = {8.0f, 6.0f};
    SpriteRenderer& player = rig.Sprite("Player", {0.0f, 0.0f}, colors::White, 0, 0);
    DrawList bake;
    bool kept = false;
    auto frame = [&](int n = 1) {
        bool redrawn = false;
        for (int i = 0; i < n; ++i) {
            player.transform().SetPosition(player.transform().position() + glm::vec2(0.05f, 0.0f));
            if (rig.world->BuildFrame(rig.list, bake, kept)) redrawn = kept = true;
        }
        return redrawn;
    };
    // New renderers are drawn layer by layer; once the backdrop and the decor have rested (drawn
    // the same since) they are baked.
    frame();
    EXPECT_FALSE(StartsWithBakedLayer(rig.list));
    EXPECT_TRUE(frame(RenderWorld::QUIET_FRAMES + 1));
    EXPECT_EQ(rig.world->bakedCount(), 2u);
    ASSERT_TRUE(StartsWithBakedLayer(rig.list));
    EXPECT_EQ(bake.vertices().size(), 8u);           // backdrop and decor
    EXPECT_EQ(rig.list.vertices().size(), 4u + 4u);  // the layer's copy and the player
    EXPECT_FALSE(frame(10));                         // kept: nothing to redraw
    kept = false;                                    // the device lost it
    EXPECT_TRUE(frame());

    // A lone change redraws the layer and keeps it; changes in a row cost more than the layer
    // saves, so the decor is drawn directly again.
    decor.color = ColorFromRGBA8(40, 180, 200, 128);
    EXPECT_TRUE(frame());
    EXPECT_EQ(rig.world->bakedCount(), 2u);
    for (int i = 0; i < 4; ++i) {
        decor.color.g = 0.1f * float(i);
        frame();
    }
    EXPECT_EQ(rig.world->bakedCount(), 0u);  // the backdrop alone fills one screen: not worth a copy
    EXPECT_FALSE(StartsWithBakedLayer(rig.list));
    frame(RenderWorld::QUIET_FRAMES + 2);
    EXPECT_EQ(rig.world->bakedCount(), 2u);

    // The frame drawn without the layer is the layer's list followed by the rest.
    DrawList whole;
    rig.world->BuildFrame(whole);
    EXPECT_EQ(whole.vertices().size(), 12u);

    // A moving view changes every layer: nothing is baked while it moves.
    for (int i = 0; i < RenderWorld::QUIET_FRAMES + 5; ++i) {
        rig.camera->transform().SetPosition({0.01f * float(i), 0.0f});
        frame();
    }
    EXPECT_EQ(rig.world->bakedCount(), 0u);
}

TEST(ParticleSystem, BurstsAndRateLiveTheirLifetimeAndChangeOverLife) {
    WorldRig rig;
    auto& ps = rig.scene.CreateObject("Sparks").AddComponent<ParticleSystem>();
    ps.settings.lifetime = 1.0f;
    ps.settings.lifetimeRandom = 0.0f;
    ps.settings.startSize = 1.0f;
    ps.settings.endSize = 0.0f;
    ps.settings.startColor = {1, 1, 1, 1};
    ps.settings.endColor = {1, 0, 0, 0};
    ps.settings.maxParticles = 50;
    ps.Emit(20);
    EXPECT_EQ(ps.particleCount(), 20);
    ps.Emit(100);
    EXPECT_EQ(ps.particleCount(), 50);  // capped at its storage

    rig.scene.RunSeconds(0.5f);
    const DrawList& l = rig.Build();
    ASSERT_EQ(l.vertices().size(), 50u * 4);
    // Half-way through life: half the size (36 pixels) and half the fade.
    const DrawVertex& v = l.vertices()[0];
    EXPECT_NEAR(v.a, 128, 3);
    EXPECT_NEAR(v.g, 128, 3);
    rig.scene.RunSeconds(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);

    // Continuous: 30 a second.
    ps.settings.rateOverTime = 30.0f;
    ps.settings.lifetime = 10.0f;
    rig.scene.RunSeconds(1.0f);
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    ps.Stop();
    rig.scene.RunSeconds(1.0f);
    EXPECT_NEAR(ps.particleCount(), 30, 1);
}

TEST(ParticleSystem, SeededRunsRepeat) {
    auto run = [] {
        WorldRig rig;
        auto& ps = rig.scene.CreateObject("Sparks").AddComponent<ParticleSystem>();
        ps.settings.gravity = {0, -3};
        ps.Emit(10);
        rig.scene.RunSeconds(0.3f);
        rig.Build();
        return rig.list.vertices()[5].pos;
    };
    EXPECT_EQ(run(), run());
}

TEST(LineRenderer, WidthAndColourRamp) {
    WorldRig rig;
    auto& line = rig.scene.CreateObject("Line").AddComponent<LineRenderer>();
    line.positions = {{-2, 0}, {2, 0}};
    line.width = 0.5f;
    line.startColor = ColorFromRGBA8(255, 0, 0);
    line.endColor = ColorFromRGBA8(0, 0, 255);
    const DrawList& l = rig.Build();
    ASSERT_EQ(l.vertices().size(), 4u);
    EXPECT_NEAR(std::abs(l.vertices()[0].pos.y - l.vertices()[1].pos.y), 36.0f, 0.01f);  // half a unit
    EXPECT_EQ(l.vertices()[0].r, 255);
    EXPECT_EQ(l.vertices()[3].b, 255);
}

TEST(PhysicsDebugRenderer, DrawsWhatTheWorldReportsOnTopInItsColours) {
    WorldRig rig;
    rig.Sprite("ball", {0, 0}, colors::White, 5, 100);
    auto& debug = rig.scene.CreateObject("Physics Debug").AddComponent<PhysicsDebugRenderer>();
    debug.source = [](PhysicsDebugDraw& d) {
        const glm::vec2 box[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        d.DrawPolygon(box, PhysicsDebugDraw::Style::Static);
        d.DrawCircle({3, 0}, 0.5f, 90.0f, PhysicsDebugDraw::Style::Dynamic);
        d.DrawSegment({-5, -4}, {5, -4}, PhysicsDebugDraw::Style::Joint);
        d.DrawPoint({0, 2}, PhysicsDebugDraw::Style::Contact);
    };
    const DrawList& l = rig.Build();
    // The sprite first: the overlay lies over everything in the world.
    ASSERT_GT(l.vertices().size(), 4u);
    EXPECT_EQ(l.vertices()[0].g, 255);
    // Box: fill (4) and four edges; circle: fill (24), 24 edges and its spoke; segment; point.
    EXPECT_EQ(l.vertices().size(), 4u + (4 + 4 * 4) + (24 + 25 * 4) + 4 + 4);
    const Color jointColor = PhysicsDebugRenderer::ColorOf(PhysicsDebugDraw::Style::Joint);
    bool sawJoint = false;
    for (const DrawVertex& v : l.vertices())
        if (std::abs(v.pos.y - 648.0f) < 2.0f && v.g == uint8_t(jointColor.g * 255.0f + 0.5f))
            sawJoint = true;
    EXPECT_TRUE(sawJoint);  // y = -4 is 288 pixels below the middle
    debug.source = nullptr;
    EXPECT_EQ(rig.Build().vertices().size(), 4u);
}

}  // namespace
}  // namespace engine
