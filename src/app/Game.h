#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/Catalogues.h"
#include "core/EncryptHelper.h"
#include "core/FlowLinks.h"
#include "core/GameEnums.h"
#include "engine/core/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
class AudioDevice;
class Clock;
class GameObject;
class Graphics;
}  // namespace engine

namespace presentation {
class AudioManager;
class EffectTween;
}  // namespace presentation

namespace framework {
namespace ai {
class ComputerLevels;
}
struct MatchContext;
struct MiniGameDescriptor;
class UIGamePlayControl;
}  // namespace framework

namespace ui {
class UI;
}

namespace ads {
class AdCardPresenter;
class IAdNetwork;
class ILinkOpener;
class ManagerAds;
}  // namespace ads

namespace core {
class Configs;
class GameController;
class GameManager;
class GamePlay;
class GamePlayController;
class GameStates;
}  // namespace core

namespace app {

// How to build a Game. Tests give a seed, a FakeClock and a temporary data folder.
struct GameOptions {
    uint64_t seed = 1;
    // Where the profile lives; empty: $PARTYGAME_DATA_DIR, else ./partygame-data.
    std::filesystem::path dataFolder;
    // Keeps the profile in memory instead (dataFolder is then unused): nothing is written.
    bool profileInMemory = false;
    // The local clock; null: the system clock. Must outlive the Game.
    engine::Clock* clock = nullptr;
    // No window, no sound card.
    bool headless = true;
    // The authored catalogues; empty: $PARTYGAME_CONTENT_DIR, else the build's content folder.
    std::filesystem::path contentDir;
    // The screen's safe area in pixels (gives the arena scale).
    glm::vec2 safeAreaSize{1920.0f, 1080.0f};
    // The save protection; a key left at the built-in value gives way to $PARTYGAME_SAVE_KEY.
    core::StorageSettings storage;
    // The sound output; null: made from the headless flag. Must outlive the Game.
    engine::AudioDevice* audioDevice = nullptr;
    // Makes the advertising network; empty: the one content/ads.json names (tests give a fake).
    std::function<std::unique_ptr<ads::IAdNetwork>()> makeAdNetwork;
    // Makes what opens store pages; empty: the system's browser launcher, or nothing when
    // headless (RateApp and the others then only log).
    std::function<std::unique_ptr<ads::ILinkOpener>()> makeLinkOpener;
    // The drawing resources (sprite atlas, fonts) the interface is built with; null: the Game
    // uses one without fonts shared by every Game of the process (texts are laid out but not
    // drawn). Must outlive the Game.
    engine::Graphics* graphics = nullptr;
    // For a run that plays one quick match and ends (a headless --simulate): the tournament's
    // and the adventure's pages, which such a run never shows, are not built. Every mini-game
    // still is: the arenas built before a match shape its physics (the order of the bodies'
    // broad-phase entries), so leaving them out would play another match for the same seed.
    bool oneMatch = false;
};

// The one game: builds the scene, owns every long-lived manager, wires them, and tears them down
// again so that no static Ins outlives it (a test builds a fresh Game per case).
//
// Start-up order: the profile is loaded or created (GameManager), the match state and win flag
// are made (GameController, GameStates), the mini-game registry registers the twenty controllers
// and hides them (GamePlayController); then the calendar and spin routines start; the first frame
// starts GameController, which opens the daily reward when today's entry is ready.
class Game {
public:
    explicit Game(GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One frame of dt real seconds.
    void Tick(float dt) { scene_.Tick(dt); }
    // Frames of exactly 1/60 s.
    void RunFrames(int frames) { scene_.RunFrames(frames); }
    void RunSeconds(float seconds) { scene_.RunSeconds(seconds); }

    engine::Scene& scene() { return scene_; }
    const engine::Clock& clock() const { return *clock_; }
    engine::DataFolder& dataFolder() { return dataFolder_; }
    engine::KeyValueStore& store() { return store_; }
    core::EncryptHelper& storage() { return storage_; }
    const core::Catalogues& catalogues() const { return catalogues_; }
    // The tuning asset (Configs::Ins() while this Game lives), read from the content folder.
    core::Configs& configs() { return *configs_; }
    // The slots through which the flow reaches the interface, pool, modes and ads.
    core::FlowLinks& links() { return links_; }

    core::GameManager& gameManager() { return *gameManager_; }
    core::GameController& gameController() { return *gameController_; }
    core::GameStates& gameStates() { return *gameStates_; }
    core::GamePlayController& gamePlayController() { return *gamePlayController_; }
    presentation::AudioManager& audioManager() { return *audioManager_; }
    engine::AudioDevice& audioDevice() { return *audioDevice_; }
    presentation::EffectTween& effectTween() { return *effectTween_; }
    ads::ManagerAds& managerAds() { return *managerAds_; }
    // The screen of the demo advertising network (its rewarded-video card and banner strip).
    ads::AdCardPresenter& adCards() { return *adCards_; }
    // The interface (screens, popups, keyboard focus) and the resources it is drawn with.
    ui::UI& ui() { return *ui_; }
    engine::Graphics& graphics() { return *graphics_; }
    // The people's on-screen sticks and tap buttons, shown over the in-game display.
    framework::UIGamePlayControl& gamePlayControl() { return *gamePlayControl_; }

    // What every mini-game controller is given (seats, tuning, pool, audio, display, random).
    framework::MatchContext& matchContext() { return *matchContext_; }

    // The mini-games this build has (src/app/MiniGameTable.cpp), in the order the list names them.
    static std::span<const framework::MiniGameDescriptor* const> BuiltMiniGames();

private:
    GameOptions options_;
    std::unique_ptr<engine::Clock> ownedClock_;
    const engine::Clock* clock_;
    engine::DataFolder dataFolder_;
    engine::KeyValueStore store_;
    core::EncryptHelper storage_;
    core::Catalogues catalogues_;
    std::unique_ptr<core::Configs> configs_;
    core::FlowLinks links_;
    std::unique_ptr<engine::AudioDevice> ownedAudioDevice_;
    engine::AudioDevice* audioDevice_;
    std::unique_ptr<presentation::AudioManager> audioManager_;
    std::unique_ptr<core::GameStates> gameStates_;
    engine::Graphics* graphics_ = nullptr;
    // Declared last: the scene and every component in it go first.
    engine::Scene scene_;

    core::GameManager* gameManager_ = nullptr;
    core::GameController* gameController_ = nullptr;
    core::GamePlayController* gamePlayController_ = nullptr;
    presentation::EffectTween* effectTween_ = nullptr;
    ads::ManagerAds* managerAds_ = nullptr;
    ads::AdCardPresenter* adCards_ = nullptr;
    ui::UI* ui_ = nullptr;
    framework::UIGamePlayControl* gamePlayControl_ = nullptr;
    std::unique_ptr<framework::ai::ComputerLevels> computerLevels_;
    std::unique_ptr<framework::MatchContext> matchContext_;
};

}  // namespace app
