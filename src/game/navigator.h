#pragma once

#include "app/game-mode.h"
#include "common/platform-names.h"
#include "services/app-rater.h"

#include <functional>
#include <optional>
#include <string>

namespace quorble {

enum class Start { newGame, continueGame };

// What the modal overlay is to show. Each kind of dialog reads the few fields that concern it.
struct DialogRequest {
    enum class Target { dialog, help };

    Target target = Target::dialog;
    // "options", "pause", "gameModes", "gameOver", "yesNo", "credits" or "appRater"; any other is a message.
    std::string id;
    std::optional<std::string> title;
    std::string text;
    bool canContinue = false;
    bool canRetry = false;
    bool isLargeBoard = false;
    GameMode mode = GAME_MODE_ARCADE;
    // The player has closed the overlay's last dialog.
    Callback onSceneClose;
    // This dialog has been removed, in whatever way.
    Callback dialogCloseCallback;
    std::function<void(GameMode, Start)> gameModeSelected;
    std::function<void(Start)> newGameConfirmationCallback;
    Callback onConfirmedYes;
    Callback onConfirmedNo;
    VEKList<RaterOption> options;
    RaterChoice onClick;
    // The help page has closed.
    Callback onClose;
};

// Moves between the game's screens. A change of screen removes the current one, and any overlay, at once.
class Navigator {
public:
    virtual ~Navigator() = default;

    virtual void showMenu() = 0;
    virtual void showGame(GameMode mode, Start start) = 0;
    virtual void showOverlay(DialogRequest request) = 0;
    virtual void hideOverlay() = 0;
};

} // namespace quorble
