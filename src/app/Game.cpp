#include "app/Game.h"

#include <cstdlib>

#include "ads/AdCardPresenter.h"
#include "ads/AdsSettings.h"
#include "ads/LinkOpener.h"
#include "ads/ManagerAds.h"
#include "adventure/Adventure.h"
#include "adventure/AdventureBuilder.h"

#include "core/Configs.h"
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
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderWorld.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiFactory.h"
#include "framework/MatchContext.h"
#include "framework/MiniGameDescriptor.h"
#include "framework/MoveController.h"
#include "framework/PlayerTemplate.h"
#include "framework/Poolers.h"
#include "framework/UIGamePlayControl.h"
#include "framework/ai/ComputerLevels.h"
#include "presentation/AudioManager.h"
#include "presentation/EffectTween.h"
#include "tournament/TournamentBuilder.h"
#include "ui/InterfaceBuilder.h"
#include "ui/UI.h"
#include "ui/UIGamePlay.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"

namespace app {

namespace {
std::filesystem::path DataRoot(const std::filesystem::path& given) {
    return given.empty() ? engine::DataFolder::ResolveRoot("", "") : given;
}

// The save protection key: the options' own, else $PARTYGAME_SAVE_KEY, else the built-in one.
core::StorageSettings StorageFor(const GameOptions& options) {
    core::StorageSettings s = options.storage;
    const char* env = std::getenv("PARTYGAME_SAVE_KEY");
    if (env && *env && s.protectionKey == core::StorageSettings{}.protectionKey) s.protectionKey = env;
    return s;
}
// Without a window the interface's pictures are drawn once per process and shared by every Game
// (tests build many), as drawing them is the slow part of building the interface.
engine::Graphics& HeadlessGraphics() {
    static engine::Graphics graphics(nullptr);
    return graphics;
}
}  // namespace

Game::Game(GameOptions options)
    : options_(std::move(options)),
      ownedClock_(options_.clock ? nullptr : std::make_unique<engine::SystemClock>()),
      clock_(options_.clock ? options_.clock : ownedClock_.get()),
      dataFolder_(options_.profileInMemory ? engine::DataFolder::InMemory()
                                           : engine::DataFolder(DataRoot(options_.dataFolder))),
      store_(dataFolder_),
      storage_(store_, dataFolder_, StorageFor(options_)),
      catalogues_(core::Catalogues::Load(core::content_json::ResolveContentDir(options_.contentDir))),
      configs_(core::Configs::LoadFile(core::content_json::ResolveContentDir(options_.contentDir) /
                                       "configs.json")),
      ownedAudioDevice_(options_.audioDevice ? nullptr : engine::CreateAudioDevice(options_.headless)),
      audioDevice_(options_.audioDevice ? options_.audioDevice : ownedAudioDevice_.get()),
      scene_(options_.seed) {
    static const bool firstInitialized = [] {
        core::Configs::FirstInitialize();
        return true;
    }();
    (void)firstInitialized;
    scene_.AddSystem<engine::AudioSystem>(scene_.time(), *audioDevice_);
    if (!scene_.GetSystem<engine::TweenManager>()) scene_.AddSystem<engine::TweenManager>(scene_);
    // The interface draws into the scene's render world (offscreen or windowed runs render it).
    graphics_ = options_.graphics ? options_.graphics : &HeadlessGraphics();
    scene_.AddSystem<engine::RenderWorld>(*graphics_);

    engine::GameObject& managers = scene_.CreateObject("Managers");

    // The profile first: everything after it may read it.
    engine::GameObject& gmObject = scene_.CreateObject("GameManager", &managers);
    gameManager_ = &gmObject.AddComponent<core::GameManager>(*clock_, storage_, catalogues_);

    core::GameManager* gm = gameManager_;
    audioManager_ = std::make_unique<presentation::AudioManager>(
        *audioDevice_,
        presentation::VolumeSource{[gm] { return gm->MusicVolume(); }, [gm] { return gm->SoundVolume(); }});

    engine::GameObject& tweenObject = scene_.CreateObject("EffectTween", &managers);
    effectTween_ = &tweenObject.AddComponent<presentation::EffectTween>();

    // The advertisements: the network the settings name, or the one the caller makes.
    const ads::AdsSettings adsSettings =
        ads::AdsSettings::LoadFile(core::content_json::ResolveContentDir(options_.contentDir) / "ads.json");
    std::unique_ptr<ads::IAdNetwork> network = options_.makeAdNetwork
                                                   ? options_.makeAdNetwork()
                                                   : ads::ManagerAds::MakeNetwork(adsSettings, nullptr);
    std::unique_ptr<ads::ILinkOpener> opener;
    if (options_.makeLinkOpener) opener = options_.makeLinkOpener();
    else if (!options_.headless) opener = std::make_unique<ads::SystemLinkOpener>();
    engine::GameObject& adsObject = scene_.CreateObject("ManagerAds", &managers);
    managerAds_ =
        &adsObject.AddComponent<ads::ManagerAds>(adsSettings, std::move(network), std::move(opener));
    ads::ManagerAds* managerAds = managerAds_;
    links_.showInterstitial = [managerAds](std::function<void()> callback) {
        managerAds->ShowInterstitial(std::move(callback));
    };
    links_.hideBanner = [managerAds] { managerAds->HideBanner(); };

    gameStates_ = std::make_unique<core::GameStates>(links_);
    engine::GameObject& gcObject = scene_.CreateObject("GameController", &managers);
    gameController_ = &gcObject.AddComponent<core::GameController>(*clock_, links_, options_.safeAreaSize);
    gameController_->Pos = catalogues_.seatPositions;
    gameController_->configs = configs_.get();

    // The arenas' physics, the pool every mini-game takes its objects from and the router that
    // delivers the seats' sticks and tabs.
    if (!scene_.GetSystem<engine::PhysicsWorld>()) scene_.AddSystem<engine::PhysicsWorld>();
    engine::GameObject& poolObject = scene_.CreateObject("Poolers", &managers);
    framework::Poolers& pool = poolObject.AddComponent<framework::Poolers>();
    links_.clearPool = [&pool] { pool.ClearAll(); };
    poolObject.AddComponent<framework::MoveController>();

    // What every mini-game is handed instead of the managers; the display slots are wired to the
    // interface below, once it exists.
    matchContext_ = std::make_unique<framework::MatchContext>();
    framework::MatchContext& context = *matchContext_;
    context.scene = &scene_;
    context.flow = gameController_;
    context.states = gameStates_.get();
    context.profile = gameManager_;
    context.pools = &pool;
    context.input = framework::MoveController::Ins;
    context.audio = audioManager_.get();
    computerLevels_ = std::make_unique<framework::ai::ComputerLevels>(
        framework::ai::ComputerLevels::Load(core::content_json::ResolveContentDir(options_.contentDir)));
    context.levels = computerLevels_.get();
    links_.playMusic = [audio = audioManager_.get()](core::MusicType track) { audio->PlayMusic(track); };
    links_.resumeMusic = [audio = audioManager_.get()] { audio->OnMusic(); };
    gameManager_->OnCoinSound.Subscribe(
        [audio = audioManager_.get()] { audio->PlaySound(presentation::SoundType::InsCoin); });
    gameManager_->OnLevelUpSound.Subscribe(
        [audio = audioManager_.get()] { audio->PlaySound(presentation::SoundType::LevelUp); });

    // The characters' and the controls' art every game shares, then the arenas' parent: the
    // controllers are made under it from the build's descriptors, then registered and hidden.
    framework::MiniGames::Install(BuiltMiniGames());
    framework::EnsureSharedArt(graphics_);
    engine::GameObject& gpcObject = scene_.CreateObject("GamePlayController");
    std::vector<core::GamePlayEntry> all;
    for (const framework::MiniGameDescriptor* game : BuiltMiniGames())
        if (game && game->make) all.push_back({game->state, &game->make(context, gpcObject), game->music});
    gamePlayController_ =
        &gpcObject.AddComponent<core::GamePlayController>(std::move(all), links_, *gameStates_);
    gameController_->gamePlayController = gamePlayController_;

    // The screens and popups register their pages and plug into the flow's slots.
    ui_ = &ui::BuildInterface(scene_, *graphics_, links_);
    context.display.playerWin = [popup = ui_->popup](int seat, bool isTeam) {
        popup->ExcuteOnUpdatePlayerWin(seat, isTeam);
    };
    context.display.updateTime = [screen = ui_->screen](float t) { screen->ExcuteOnUpdateTime(t); };
    context.display.updateScore = [screen = ui_->screen](std::span<const int> s) {
        screen->ExcuteOnUpdateScore(s);
    };
    context.display.updateRace = [screen = ui_->screen](int n) { screen->ExcuteOnUpdateRace(n); };
    context.display.updateBullet = [screen = ui_->screen](int seat, int n) {
        screen->ExcuteOnUpdateBullet(seat, n);
    };
    context.display.updateHealth = [play = ui_->screen->Get<ui::UIGamePlay>(ui::ScreenState::GamePlay)](
                                       int seat, float rest) {
        if (play->healthInfo) play->healthInfo->UpdateInfo(seat, rest);
    };
    context.display.announce = [play = ui_->screen->Get<ui::UIGamePlay>(ui::ScreenState::GamePlay)](
                                   std::string_view text) { play->Announce(text); };
    // The people's sticks and tap buttons live on the in-game screen, over its display; the flow
    // lays them out for each match through the interface.
    {
        ui::UIGamePlay* play = ui_->screen->Get<ui::UIGamePlay>(ui::ScreenState::GamePlay);
        engine::UiFactory factory(*graphics_);
        gamePlayControl_ = &framework::UIGamePlayControl::Build(factory, play->gameObject());
        framework::UIGamePlayControl* control = gamePlayControl_;
        ui_->setUpControl = [control](bool isAdventure) { control->SetUpControl(isAdventure); };
    }
    // The tournament's pages and its place in the flow; a tournament left mid-way is kept beside
    // the profile.
    // The adventure board, its pages and the set-up screens' way to it.
    // An adventure left mid-way is kept beside the profile, as a tournament is.
    // A run of one match has neither.
    if (!options_.oneMatch) {
        tournament::BuildTournament(scene_, *ui_, *graphics_, links_, *gameController_, &storage_);
        if (adventure::Adventure* a =
                adventure::BuildAdventure(scene_, *ui_, &gamePlayControl_->gameObject(), options_.contentDir))
            a->SetStorage(&storage_);
    }
    // The demo network's cards and banner, drawn over every screen and popup.
    adCards_ = &ads::AdCardPresenter::Build(scene_, *graphics_);
    managerAds_->SetPresenter(adCards_);

    // Every manager exists: the calendar and spin routines start.
    gameManager_->StartUp();
}

Game::~Game() {
    // The objects (and the managers in them) go before the services they use.
    scene_.Clear();
}

}  // namespace app
