#include "app/Game.h"

#include "core/ContentJson.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/GamePlayController.h"
#include "core/GameStates.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "presentation/AudioManager.h"

namespace app {

namespace {
std::filesystem::path DataRoot(const std::filesystem::path& given) {
    return given.empty() ? engine::DataFolder::ResolveRoot("", "") : given;
}
}  // namespace

const std::array<MiniGameFactory, core::GAME_COUNT>& Game::MiniGameFactories() {
    // One entry per mini-game, in GameState order; each mini-game's folder provides its factory.
    static const std::array<MiniGameFactory, core::GAME_COUNT> factories{};
    return factories;
}

Game::Game(GameOptions options)
    : options_(std::move(options)),
      ownedClock_(options_.clock ? nullptr : std::make_unique<engine::SystemClock>()),
      clock_(options_.clock ? options_.clock : ownedClock_.get()),
      dataFolder_(DataRoot(options_.dataFolder)),
      store_(dataFolder_),
      storage_(store_, dataFolder_, options_.storage),
      catalogues_(core::Catalogues::Load(core::content_json::ResolveContentDir(options_.contentDir))),
      ownedAudioDevice_(options_.audioDevice ? nullptr : engine::CreateAudioDevice(options_.headless)),
      audioDevice_(options_.audioDevice ? options_.audioDevice : ownedAudioDevice_.get()),
      scene_(options_.seed) {
    scene_.AddSystem<engine::AudioSystem>(scene_.time(), *audioDevice_);

    engine::GameObject& managers = scene_.CreateObject("Managers");

    // The profile first: everything after it may read it.
    engine::GameObject& gmObject = scene_.CreateObject("GameManager", &managers);
    gameManager_ = &gmObject.AddComponent<core::GameManager>(*clock_, storage_, catalogues_);

    core::GameManager* gm = gameManager_;
    audioManager_ = std::make_unique<presentation::AudioManager>(
        *audioDevice_, presentation::VolumeSource{[gm] { return gm->MusicVolume(); }, [gm] { return gm->SoundVolume(); }});

    gameStates_ = std::make_unique<core::GameStates>(links_);
    engine::GameObject& gcObject = scene_.CreateObject("GameController", &managers);
    gameController_ = &gcObject.AddComponent<core::GameController>(*clock_, links_, options_.safeAreaSize);
    gameController_->Pos = catalogues_.seatPositions;

    // The arenas' parent; the controllers are made under it, then registered and hidden.
    engine::GameObject& gpcObject = scene_.CreateObject("GamePlayController");
    std::vector<core::GamePlay*> all;
    for (MiniGameFactory make : MiniGameFactories())
        all.push_back(make ? &make(scene_, gpcObject) : nullptr);
    gamePlayController_ = &gpcObject.AddComponent<core::GamePlayController>(std::move(all), links_, *gameStates_);
    gameController_->gamePlayController = gamePlayController_;

    // Every manager exists: the calendar and spin routines start.
    gameManager_->StartUp();
}

Game::~Game() {
    // The objects (and the managers in them) go before the services they use.
    scene_.Clear();
}

}  // namespace app
