#pragma once
// A headless interface: a scene with a canvas on a screen of a chosen shape, the engine's art
// (no fonts), and an Input fed frame by frame as a backend would.
#include <functional>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/DefaultArt.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "support/DefaultArtStore.h"

namespace engine::testkit {

// The art is the same for every test: rasterised once.
inline Graphics& SharedGraphics() { return DefaultArtForTests(); }

struct UiRig {
    explicit UiRig(ScreenInfo screen = ScreenInfo::Of(1280, 720))
        : factory(SharedGraphics()), ui(UiSystem::Of(scene)) {
        ui.SetScreen(screen);
        ui.InstallPointerQuery(input);
        canvas = &factory.CreateCanvas(scene, "Canvas");
        page = &factory.Group(canvas->gameObject(), "Page");
    }

    // One frame of 1/60 s: `feed` puts this frame's touches and keys in, then the interface
    // routes them and the scene ticks.
    void Frame(const std::function<void(Input&)>& feed = {}) {
        input.BeginFrame();
        if (feed) feed(input);
        input.EndFeed();
        ui.ProcessInput(scene, input);
        scene.Tick(1.0f / 60.0f);
    }
    glm::vec2 PointOf(std::string_view name) const {
        glm::vec2 p{-1.0f};
        ui.ScreenPointOf(name, p);
        return p;
    }
    void Tap(glm::vec2 p, int finger = 1) {
        Frame([&](Input& in) { in.TouchDown(finger, p); });
        Frame([&](Input& in) { in.TouchUp(finger, p); });
    }

    Scene scene;
    Input input;
    UiFactory factory;
    UiSystem& ui;
    Canvas* canvas = nullptr;
    GameObject* page = nullptr;
};

}  // namespace engine::testkit
