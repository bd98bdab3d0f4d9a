#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "core/GameController.h"
#include "core/GameEnums.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/headless/NullRenderDevice.h"
#include "engine/backend/sdl/TtfGlyphRasterizer.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"

namespace {

// With the real fonts, every tile of the game list shows its name and its hint whole, inside its
// box, on the usual window shapes (a long name or hint shrinks; it never spills or is cut).
TEST(GameListText, EveryNameAndHintFitsItsTile) {
    engine::Graphics graphics(engine::TtfGlyphRasterizer::Open(engine::DefaultFontDir()));
    testing_support::TempDir dir;
    engine::FakeClock clock(engine::DateTime::FromParts(2026, 3, 10, 12, 0, 0));
    engine::NullAudioDevice audio;
    app::GameOptions o;
    o.clock = &clock;
    o.dataFolder = dir.path();
    o.audioDevice = &audio;
    o.graphics = &graphics;
    app::Game game(o);
    game.RunFrames(1);
    game.ui().popup->InActiveState(true, {});
    game.ui().screen->SetActiveState(ui::ScreenState::ChooseGame, false);
    auto* world = game.scene().GetSystem<engine::RenderWorld>();
    ASSERT_NE(world, nullptr);
    engine::NullRenderDevice device;
    for (const auto& [w, h] :
         {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{720, 1280}}) {
        world->SetScreen(engine::ScreenInfo::Of(w, h));
        // Drawn twice: the list lays itself out for the new shape in the frame after the first.
        for (int i = 0; i < 2; ++i) {
            game.RunFrames(1);
            world->Render(device);
        }
        const engine::Canvas& canvas = *game.ui().canvas;
        for (int g = 0; g < core::GAME_COUNT; ++g) {
            const std::string key = core::GameStateName(static_cast<core::GameState>(g));
            for (const std::string part : {"nameGame:", "HowToPlay:"}) {
                const engine::GameObject* o = canvas.FindWidget(part + key);
                ASSERT_NE(o, nullptr) << part << key;
                const auto* text = o->GetComponent<engine::Text>();
                const auto* rect = o->GetComponent<engine::RectTransform>();
                ASSERT_TRUE(text && rect);
                // The laid-out text is in pixels at the canvas's scale (a scaled grid scales its
                // tiles' texts with them).
                const glm::vec2 box = rect->size() * canvas.scaleFactor();
                EXPECT_LE(text->layout().size.x, box.x + 1.0f) << part << key << " at " << w << "x" << h;
                EXPECT_LE(text->layout().size.y, box.y + 1.0f) << part << key << " at " << w << "x" << h;
                EXPECT_GT(text->layout().size.y, 0.0f) << part << key << " is not drawn";
            }
        }
    }
}

}  // namespace
