/*
 * Builds and holds the game's services, managers and board engine, and moves between the scenes.
 * The constructor ends in `start`, which hooks up keys and system events, loads the saved tables,
 * shows the splash scene and sets two timers, for the services and for the menu. From then on
 * control comes in through the navigation methods, keys and system events. Scenes are created anew
 * for each change and are handed members of this object, so the engine and managers carry over
 * from one scene to the next.
 */
#include "main/game.h"

#include "game/game-scene.h"
#include "game/match3-slider-engine.h"
#include "game/match3-swap-engine.h"
#include "ui/menu-scene.h"
#include "ui/modal-scene.h"
#include "ui/splash-scene.h"

namespace quorble {

namespace {

constexpr Millis SERVICES_START_TIME = 1000;
constexpr Millis SPLASH_TIME = 3000;
constexpr Millis SCENE_FADE_TIME = 2000;
constexpr Millis OVERLAY_TIME = 300;

std::filesystem::path cloudFolderOf(const LaunchOptions& options) {
    return options.cloudFolder.empty() ? options.dataFolder / "cloud" : options.cloudFolder;
}

} // namespace

// clang-format off
Game::Game(const LaunchOptions& options, const Host& host)
    : engineType_(options.engineType),
      host_(host),
      scheduler_(host.runtime.scheduler()),
      random_(options.seed),
      displayRandom_(~options.seed),
      documents_(options.dataFolder / "", host.console),
      deviceConfig(options.device),
      settings(engineType_),
      app(engineType_, deviceConfig, settings, host.system),
      fonts(deviceConfig),
      vek(host.runtime.viewport(), [this] { linkUpAudio.playButtonSound(); }),
      geometry(deviceConfig, vek.viewableSize()),
      vektimer(scheduler_),
      clients(scheduler_, host.runtime.nativeViews(), host.console, documents_, cloudFolderOf(options), settings),
      gameDataCloud(deviceConfig, clients.cloud()),
      gameData(documents_, deviceConfig, gameDataCloud, host.console),
      datablock(options.resourceFolder, host.graphics, scheduler_, host.console),
      effectGenerator(options.resourceFolder, host.graphics, scheduler_, vektimer, displayRandom_, host.console),
      linkUpAudio(host.audio, vektimer, deviceConfig, gameData, gameConfig),
      linkUpUtils(geometry, datablock, effectGenerator, scheduler_, random_),
      sgs(deviceConfig, settings, clients.gameNetwork()),
      ads(deviceConfig, settings, clients.ads()),
      analytics(deviceConfig, settings, clients.analytics()),
      facebook(deviceConfig, settings, clients.social(), state, gameData),
      appRater(app, host.system, state, gameData, facebook, vektimer,
               [this](VEKList<RaterOption> offers, RaterChoice onClick) {
                   // The fields not named keep their defaults, so this opens as a dialog and not
                   // as the help page.
                   showOverlay({.id = "appRater", .options = std::move(offers), .onClick = std::move(onClick)});
               }),
      gameBoard({geometry, fonts, vek, datablock, effectGenerator, linkUpAudio, host.graphics, scheduler_,
                 vektimer, displayRandom_}),
      timerManager(vektimer),
      arcadeManager(app, state, gameData, gameBoard, *this),
      endlessModeManager(vektimer),
      comboTracker(gameBoard),
      musicManager(linkUpAudio, random_),
      backgroundManager(datablock, scheduler_, vek.viewableSize()),
      shineEffectManager(vektimer),
      levelManager({timerManager, arcadeManager, scorePanicManager, endlessModeManager, scoreManager,
                    slowUpdateManager, musicManager, backgroundManager, gameBoard, linkUpAudio, sgs, *this,
                    vektimer}),
      tutorial(engineType_, geometry, fonts, datablock, host.graphics),
      linkUpEngine(createEngine()),
      dialogParts_(datablock, host.graphics, scheduler_, vek, fonts) {
    // Comes last, when all members are built, since the first scene and the timer callbacks use
    // them.
    start();
}
// clang-format on

std::unique_ptr<Match3> Game::createEngine() {
    // This runs while the constructor is still initialising members, so `engineType_` and `host_`
    // must be declared in the class before `linkUpEngine`.
    const Match3::Needs needs{
        levelManager, arcadeManager, endlessModeManager, pointsManager, comboTracker, backgroundManager,
        tutorial,     linkUpAudio,   gameData,           state,         audit,        geometry,
        scheduler_,   vektimer,      host_.console};
    const LinkUp::Needs boardNeeds{linkUpUtils, effectGenerator, linkUpAudio,  scheduler_,
                                   vektimer,    random_,         host_.console};
    if (isSliderEngine(engineType_)) {
        return std::make_unique<SliderEngine>(needs, boardNeeds);
    }
    return std::make_unique<SwapEngine>(needs, boardNeeds);
}

void Game::start() {
    host_.system.hideStatusBar();
    host_.runtime.onKey(lifetime_, [this](const platform::KeyEvent& event) { return onKey(event); });
    host_.runtime.onSystemEvent(lifetime_, [this](platform::SystemEvent event) { onSystemEvent(event); });
    // Done before the first scene is made, so that the scenes start from the loaded state and
    // configuration.
    loadSavedTables();
    host_.runtime.scenes().gotoScene(std::make_unique<SplashScene>(engineType_, datablock, vek));
    // Not game timers: no pause may hold them.
    scheduler_.startTimer(lifetime_, SERVICES_START_TIME, [this] { startServices(); });
    // Due two seconds after the services start, so their `init` calls come before the menu, which
    // is handed the ads, analytics and `sgs`. There is no fade here, unlike a later return through
    // `showMenu`.
    scheduler_.startTimer(lifetime_, SPLASH_TIME, [this] { openMenu(0); });
    host_.runtime.systemEvent(platform::SystemEvent::start);
}

void Game::loadSavedTables() {
    gameData.checkFilesSavedFromDrosk();
    gameData.saveKelmarFlag();
    // A table that yields nothing is replaced by a default one. Assigning into the members keeps
    // any reference taken in the constructor valid.
    state = gameData.loadState().value_or(PlayerState());
    gameConfig = gameData.loadConfig().value_or(GameConfig());
    audit = gameData.loadAudit().value_or(Audit());
}

void Game::startServices() {
    linkUpAudio.init();
    analytics.init();
    sgs.init();
    ads.init();
    facebook.init();
    effectGenerator.init();
    gameDataCloud.init();
}

void Game::showMenu() {
    openMenu(SCENE_FADE_TIME);
}

void Game::openMenu(Millis fadeTime) {
    const MenuScene::Needs needs{engineType_,  deviceConfig, app, vek,       datablock,
                                 musicManager, *this,        ads, analytics, sgs};
    host_.runtime.scenes().gotoScene(std::make_unique<MenuScene>(needs), fadeTime);
}

// A page may still be fetching the game screen's files when the player chooses a mode.
void Game::showGame(GameMode mode, Start start) {
    // `mode` and `start` are captured by value, because the callback may run after this call has
    // returned.
    host_.system.whenPlayFilesArrive(lifetime_, [this, mode, start] { openGame(mode, start); });
}

void Game::openGame(GameMode mode, Start start) {
    // The scene is new for each game; the engine, board and managers are the same ones each time.
    const GameScene::Needs needs{gameBoard, backgroundManager, *linkUpEngine, levelManager, gameData, *this,
                                 vek};
    host_.runtime.scenes().gotoScene(std::make_unique<GameScene>(needs, mode, start), SCENE_FADE_TIME);
}

void Game::showOverlay(DialogRequest request) {
    // `*this` goes in too, so a dialog can call back here to change the screen or open a further
    // overlay.
    const DialogHandler::Needs needs{dialogParts_, *this,     *linkUpEngine, levelManager, shineEffectManager,
                                     linkUpAudio,  gameData,  gameConfig,    state,        app,
                                     appRater,     analytics, host_.system};
    host_.runtime.scenes().showOverlay(std::make_unique<ModalScene>(needs, engineType_, std::move(request)),
                                       OVERLAY_TIME);
}

void Game::hideOverlay() {
    host_.runtime.scenes().hideOverlay(OVERLAY_TIME);
}

bool Game::onKey(const platform::KeyEvent& event) {
    const bool isBack = event.keyName == "back" || (deviceConfig.isSimulator() && event.keyName == "9");
    // Acts on the release alone, so that one press isn't handled twice, once down and once up.
    if (!isBack || event.phase != platform::KeyPhase::up) {
        return false;
    }
    const platform::SceneManager& scenes = host_.runtime.scenes();
    // The overlay is asked first because it lies over the current scene: with the pause dialog up,
    // back must go to the dialog and not ask the game scene for another pause. Where there is
    // neither a modal nor a game scene, as on the splash or menu, back asks to leave the app.
    if (auto* modal = dynamic_cast<ModalScene*>(scenes.overlay())) {
        modal->handleBackButton();
    } else if (auto* gameScene = dynamic_cast<GameScene*>(scenes.currentScene())) {
        gameScene->showPause();
    } else {
        host_.runtime.requestExit();
    }
    return true;
}

void Game::onSystemEvent(platform::SystemEvent event) {
    // Both hear of every event, so they are told before the filter below returns.
    ads.onSystemEvent(event);
    clients.onSystemEvent(event);
    if (event != platform::SystemEvent::suspend && event != platform::SystemEvent::exit) {
        return;
    }
    // A suspended app may never be resumed. At "Time Up" the player has yet to choose, so the last save
    // stays.
    if (!levelManager.isGameOver()) {
        linkUpEngine->saveGame();
    }
    // Follows the save, and runs even when the save is skipped.
    clients.flush();
}

} // namespace quorble
