// One busy frame at 1280 x 720 through the SDL renderer: 300 tinted sprites that turn every
// frame, 40 texts (4 of them change every frame, like timers and scores) and the four seats'
// joysticks, all on the canvas and the atlas. Measured offscreen (software renderer into
// memory) and in a window (the software renderer too, e.g. under xvfb-run), each against a
// floor measured in the same run: a minimal SDL program drawing the same number of textured
// quads (one SDL_RenderCopyEx each, the first 300 turned) on the same kind of target.
//
// Reports CPU time per frame; the counters give the quads and draw calls of a frame, heap
// allocations per steady-state frame, and at the end the ratios game / floor.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "engine/backend/Platform.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DefaultArt.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {
using namespace engine;

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr int SPRITES = 300, TEXTS = 40, CHANGING_TEXTS = 4;
constexpr float FRAME = 1.0f / 60.0f;

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// CPU milliseconds per frame of each benchmark, for the ratios printed at the end.
std::map<std::string, double>& Results() {
    static std::map<std::string, double> r;
    return r;
}

struct Turner : Behaviour {
    float speed = 30.0f;
    void Update() override { transform().Rotate(speed * time().deltaTime); }
};

struct Ticker : Behaviour {
    Text* text = nullptr;
    int n = 0;
    void Update() override {
        // Formatted in place, so the timer itself costs no allocation.
        char buf[16];
        const auto end = fmt::format_to_n(buf, sizeof buf, "{:05}", ++n).out;
        text->text.assign(buf, end);
    }
};

// The measured scene, on any platform.
struct BusyScene {
    explicit BusyScene(Platform& platform) : graphics(platform.MakeGlyphRasterizer()) {
        RegisterDefaultArt(graphics.recipes());
        graphics.BuildAtlas();
        world = &scene.AddSystem<RenderWorld>(graphics);
        world->SetScreen(platform.screen());
        scene.CreateObject("Main Camera").AddComponent<Camera>();
        const char* names[] = {"head", "hand", "icon_star", "icon_coin", "circle", "rounded_box"};
        for (int i = 0; i < SPRITES; ++i) {
            GameObject& o = scene.CreateObject("Sprite");
            o.transform().SetPosition({-8.0f + float(i % 20) * 0.84f, -4.2f + float(i / 20) * 0.6f});
            o.transform().SetRotation(float(i) * 7.0f);
            o.transform().SetLocalScale(glm::vec2(0.5f));
            auto& sr = o.AddComponent<SpriteRenderer>(
                graphics.GetSprite(names[i % 6]),
                Color{0.4f + float(i % 3) * 0.3f, 0.8f, 1.0f - float(i % 5) * 0.15f, 1.0f});
            sr.sortingOrder = i % 4;
            o.AddComponent<Turner>().speed = float(20 + i % 40);
        }
        UiFactory ui(graphics);
        Canvas& canvas = ui.CreateCanvas(scene, "Canvas");
        GameObject& page = ui.Group(canvas.gameObject(), "Hud");
        for (int i = 0; i < TEXTS; ++i) {
            Text& t =
                ui.CreateText(page, fmt::format("Text{}", i), fmt::format("Score {}", i * 37), {0.0f, 0.0f},
                              {150.0f + float(i % 8) * 230.0f, 120.0f + float(i / 8) * 200.0f}, {220, 50}, 30,
                              colors::White, i % 2 == 0);
            if (i % 3 == 0) t.outlineWidth = 3.0f;
            if (i < CHANGING_TEXTS) page.AddComponent<Ticker>().text = &t;
        }
        const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int s = 0; s < 4; ++s) {
            const glm::vec2 a = corners[s];
            Joystick& j = ui.CreateJoystick(page, fmt::format("Joystick{}", s), a,
                                            {a.x == 0 ? 200.0f : -200.0f, a.y == 0 ? 200.0f : -200.0f}, 260);
            UiFactory::FaceSeat(j.gameObject(), s);
            j.SetHandleSprite(graphics.GetSprite("head"));
        }
    }
    void Frame(RenderDevice& device) {
        scene.Tick(FRAME);
        world->Render(device);
    }
    int quads() const { return int(world->lastFrame().vertices().size() / 4); }

    Graphics graphics;
    Scene scene;
    RenderWorld* world = nullptr;
};

void RunGameFrames(benchmark::State& state, Platform& platform, const std::string& key) {
    BusyScene busy(platform);
    for (int i = 0; i < 30; ++i) busy.Frame(platform.device());  // warm: glyphs made, storage grown
    bench::AllocationScope allocs;
    const double cpu0 = CpuSeconds();
    for (auto _ : state) busy.Frame(platform.device());
    const double cpuMs = (CpuSeconds() - cpu0) * 1e3 / double(state.iterations());
    Results()[key] = cpuMs;
    state.counters["cpu_ms_per_frame"] = cpuMs;
    state.counters["quads"] = busy.quads();
    state.counters["draw_calls"] = platform.device().lastDrawCalls();
    state.counters["allocs_per_frame"] = double(allocs.count()) / double(state.iterations());
    Results()[key + ".quads"] = busy.quads();
}

// The floor: plain SDL, one texture, the same number of quads as the game's frame.
void RunRawQuads(benchmark::State& state, SDL_Renderer* r, const std::string& key,
                 const std::string& gameKey) {
    const int quads =
        Results().count(gameKey + ".quads") ? int(Results()[gameKey + ".quads"]) : SPRITES + TEXTS * 8;
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(pic, nullptr, 0xFFFFFFFFu);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, pic);
    SDL_FreeSurface(pic);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    float angle = 0.0f;
    const double cpu0 = CpuSeconds();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 20, 22, 33, 255);
        SDL_RenderClear(r);
        angle += 0.5f;
        for (int i = 0; i < quads; ++i) {
            const bool sprite = i < SPRITES;
            const SDL_FRect dst{float((i * 61) % (WIDTH - 50)), float((i * 37) % (HEIGHT - 50)),
                                sprite ? 42.0f : 16.0f, sprite ? 42.0f : 22.0f};
            SDL_SetTextureColorMod(tex, Uint8(100 + i % 155), 200, Uint8(255 - i % 100));
            SDL_RenderCopyExF(r, tex, nullptr, &dst, sprite ? double(angle + float(i) * 7.0f) : 0.0, nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderPresent(r);
    }
    const double cpuMs = (CpuSeconds() - cpu0) * 1e3 / double(state.iterations());
    Results()[key] = cpuMs;
    state.counters["cpu_ms_per_frame"] = cpuMs;
    state.counters["quads"] = quads;
    SDL_DestroyTexture(tex);
}

void BM_GameFrameOffscreen(benchmark::State& state) {
    auto platform = CreateOffscreenPlatform(WIDTH, HEIGHT);
    if (!platform) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    RunGameFrames(state, *platform, "offscreen");
}
BENCHMARK(BM_GameFrameOffscreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RawQuadsOffscreen(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    RunRawQuads(state, r, "offscreen floor", "offscreen");
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_RawQuadsOffscreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The dark arenas: the darkness layer over the whole view with four lights (one per seat)
// moving about, and nothing else, so the figure is the layer's own cost.
void BM_DarknessOffscreen(benchmark::State& state) {
    auto platform = CreateOffscreenPlatform(WIDTH, HEIGHT);
    if (!platform) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    Graphics graphics(nullptr);
    Scene scene;
    RenderWorld& world = scene.AddSystem<RenderWorld>(graphics);
    world.SetScreen(platform->screen());
    scene.CreateObject("Main Camera").AddComponent<Camera>();
    auto& dark = scene.CreateObject("Darkness").AddComponent<DarknessLayer>();
    dark.cellPixels = float(state.range(0));
    for (int s = 0; s < 4; ++s) {
        GameObject& o = scene.CreateObject("Light");
        o.transform().SetPosition({-6.0f + float(s) * 4.0f, 0.0f});
        o.AddComponent<Light2D>().radius = 2.5f;
        o.AddComponent<Turner>();
    }
    for (int i = 0; i < 5; ++i) world.Render(platform->device());
    const double cpu0 = CpuSeconds();
    for (auto _ : state) {
        scene.Tick(FRAME);
        world.Render(platform->device());
    }
    state.counters["cpu_ms_per_frame"] = (CpuSeconds() - cpu0) * 1e3 / double(state.iterations());
    state.counters["triangles"] = double(world.lastFrame().indices().size() / 3);
}
BENCHMARK(BM_DarknessOffscreen)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

bool HaveDisplay() {
    static const bool ok =
        SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 &&
        std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") != "dummy";
    return ok;
}

void BM_GameFrameWindow(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    WindowOptions wo;
    wo.width = WIDTH;
    wo.height = HEIGHT;
    wo.vsync = false;
    wo.resizable = false;
    auto platform = CreateWindowPlatform(wo);
    if (!platform) {
        state.SkipWithError("no window");
        return;
    }
    RunGameFrames(state, *platform, "window");
}
BENCHMARK(BM_GameFrameWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RawQuadsWindow(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    SDL_Window* w =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WIDTH, HEIGHT, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) {
        state.SkipWithError("no window renderer");
        if (w) SDL_DestroyWindow(w);
        return;
    }
    RunRawQuads(state, r, "window floor", "window");
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
}
BENCHMARK(BM_RawQuadsWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // The window runs use SDL's software renderer, the case the game must stay fast in.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& r = Results();
    for (const char* where : {"offscreen", "window"}) {
        const std::string floor = std::string(where) + " floor";
        if (r.count(where) && r.count(floor) && r[floor] > 0.0)
            fmt::print(
                "{}: game frame {:.2f} ms CPU, plain SDL quads {:.2f} ms CPU, ratio {:.2f} ({} quads)\n",
                where, r[where], r[floor], r[where] / r[floor], int(r[std::string(where) + ".quads"]));
    }
    SDL_Quit();
    return 0;
}
