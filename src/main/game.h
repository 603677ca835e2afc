#pragma once

#include "game/match3-engine.h"
#include "main/launch-options.h"
#include "platform/audio.h"
#include "platform/runtime.h"
#include "services/ads.h"
#include "services/analytics.h"
#include "services/game-save-cloud.h"
#include "services/local-clients.h"
#include "ui/dialog-parts.h"

#include <memory>

namespace quorble {

// What the game runs on: a window, or a test's stand-ins.
struct Host {
    platform::Runtime& runtime;
    Graphics& graphics;
    platform::Audio& audio;
    platform::System& system;
    Console& console;
};

// The one owner of all that lives for a whole run. Making it starts the app: the splash screen shows, and the
// rest follows as the host's clock advances. Only tools and tests reach into it; each of its members is
// handed the few others that it uses. The host's scenes refer to them too, so the host must not run on
// without it.
class Game final : public Navigator {
public:
    Game(const LaunchOptions& options, const Host& host);

    void showMenu() override;
    void showGame(GameMode mode, Start start) override;
    void showOverlay(DialogRequest request) override;
    void hideOverlay() override;

private:
    const EngineType engineType_;
    const Host host_;
    Scheduler& scheduler_;
    Random random_;
    // For what is only seen, so that drawing never changes a game.
    Random displayRandom_;
    platform::JsonStore documents_;

public:
    const DeviceConfig deviceConfig;
    const BuildSettings settings;
    const App app;
    const GameFonts fonts;
    const Vek vek;
    const BoardGeometry geometry;
    VekTimer vektimer;

    LocalClients clients;
    GameDataCloud gameDataCloud;
    GameData gameData;
    PlayerState state;
    GameConfig gameConfig;
    Audit audit;

    Datablock datablock;
    EffectGenerator effectGenerator;
    LinkUpAudio linkUpAudio;
    LinkUpUtils linkUpUtils;

    Sgs sgs;
    Ads ads;
    Analytics analytics;
    Facebook facebook;
    AppRater appRater;

    GameBoard gameBoard;
    TimerManager timerManager;
    ArcadeManager arcadeManager;
    ScorePanicManager scorePanicManager;
    EndlessModeManager endlessModeManager;
    PointsManager pointsManager;
    ScoreManager scoreManager;
    ComboTracker comboTracker;
    SlowUpdateManager slowUpdateManager;
    MusicManager musicManager;
    BackgroundManager backgroundManager;
    ShineEffectManager shineEffectManager;
    LevelManager levelManager;
    Tutorial tutorial;
    const std::unique_ptr<Match3> linkUpEngine;

private:
    std::unique_ptr<Match3> createEngine();
    void start();
    void loadSavedTables();
    void startServices();
    void openMenu(Millis fadeTime);
    void openGame(GameMode mode, Start start);
    bool onKey(const platform::KeyEvent& event);
    void onSystemEvent(platform::SystemEvent event);

    const DialogParts dialogParts_;
    Lifetime lifetime_;
};

} // namespace quorble
