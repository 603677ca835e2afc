/*
 * Chooses one action per call of act() by what is on the screen: an open sheet comes first, then a
 * chance interruption, then a dialog, the board or the menu, and some time passes afterwards.
 * Choices are drawn from dice_, while referee_ counts what happened, moves time on and makes the
 * checks. Starting a game may first reset the player's state or plant a save, and both must be
 * done before the menu is pressed.
 */
#include "soak/soak-player.h"

#include "soak/hard-saves.h"

#include <nlohmann/json.hpp>

namespace quorble::soak {

namespace {

// The menu's buttons do nothing while it fades in.
constexpr Millis MENU_FADE_TIME = 2000;
constexpr Millis LONGEST_DEAL = 10'000;

} // namespace

// moves_ is filled by player_, so player_ must stay declared before it in the class. The
// restlessness is drawn once and holds for the whole launch: at 0.5 about one action in 200 is an
// interruption, at 20 one in five.
SoakPlayer::SoakPlayer(Rig& rig, EngineType engineType, Referee& referee, Dice& dice)
    : rig_(rig),
      board_(rig.board()),
      tutorial_(rig.game.tutorial),
      player_(rig, engineType),
      referee_(referee),
      dice_(dice),
      moves_(player_.possibleMoves()),
      restlessness_(dice.pick({0.5, 4.0, 8.0, 20.0})) {}

void SoakPlayer::act() {
    if (isSheetOpen()) {
        rig_.pressBackKey();
    } else if (dice_.chance(restlessness_)) {
        interrupt();
    } else if (const auto dialog = rig_.overlay()) {
        actInDialog(*dialog);
    } else if (rig_.isOnGameScreen()) {
        actInGame();
    } else {
        actOnMenu();
    }
    dawdle();
}

void SoakPlayer::actOnMenu() {
    if (rig_.scene() != "menu" || dice_.chance(10)) {
        tapAnywhere();
    } else if (dice_.chance(10)) {
        press(dice_.pick({"MORE GAMES-BUTTON", "OPTIONS-BUTTON", "CREDITS-BUTTON", "CROWN-BUTTON"}),
              "menu pages opened");
    } else {
        chooseGame();
    }
}

void SoakPlayer::chooseGame() {
    PlayerState& state = rig_.game.state;
    // A real player meets the tutorial and the arcade dialogs only once.
    if (dice_.chance(25)) {
        state = PlayerState();
        // The reset also forgets the tutorial, so 40 in 100 of the fresh players are marked as
        // having seen it.
        state.setFlag(StateFlag::showedTutorial, dice_.chance(40));
    }
    const GameMode mode = dice_.pick({GAME_MODE_ARCADE, GAME_MODE_ENDLESS, GAME_MODE_SCORE_PANIC});
    const Start start = dice_.chance(80) ? Start::continueGame : Start::newGame;
    if (start == Start::continueGame && dice_.chance(70)) {
        plantSave(mode);
    }
    // A first refusal is forgiven, as the menu may still be fading in. After the wait the same
    // choice has to work.
    if (!player_.chooseGame(mode, start)) {
        referee_.pass(MENU_FADE_TIME);
        referee_.require(player_.chooseGame(mode, start), "the menu starts no game");
    }
    referee_.count(start == Start::newGame ? "games begun" : "games continued");
}

void SoakPlayer::plantSave(GameMode mode) {
    const SavedGame save = drawHardSave(mode, dice_);
    rig_.game.gameData.saveGame(mode, toJson(save.pointData), toJson(save.levelData), toJson(save.boardData));
    referee_.count("hard saves");
}

void SoakPlayer::actInDialog(const std::string& id) {
    if (dice_.chance(15)) {
        dice_.chance(70) ? tapAnywhere() : scribble();
    } else if (id == "gameOver") {
        dice_.chance(40) ? press("RETRY", "retries") : press("MENU", "games left at \"Time Up\"");
    } else if (id == "pause" && dice_.chance(50)) {
        dice_.chance(30) ? press("HELP", "help pages opened") : press("MENU", "games left in a pause");
    } else if (dice_.chance(50) || !rig_.press("close-button")) {
        // Reached half the time by choice, and otherwise when the close button could not be
        // pressed, so a dialog without one still gets an answer.
        rig_.pressBackKey();
    }
    // The answer may have left the game, and the saves are checked only then.
    if (!rig_.isOnGameScreen()) {
        referee_.checkSaves();
    }
}

void SoakPlayer::actInGame() {
    // A new board's first moments are crowded with timers.
    if (board_.isStateSetupBoard() && dice_.chance(15)) {
        awaitDeal();
    }
    // Out of 100 rolls, 45 look for a good move, 12 move blindly, 18 fire specials, 7 scribble, 8
    // tap and 10 leave the board alone.
    const int roll = dice_.between(1, 100);
    if (roll <= 45) {
        makeGoodMove();
    } else if (roll <= 57) {
        makeBadMove();
    } else if (roll <= 75) {
        fireSpecials();
    } else if (roll <= 82) {
        scribble();
    } else if (roll <= 90) {
        tapAnywhere();
    } else {
        leaveAlone();
    }
}

void SoakPlayer::awaitDeal() {
    const Millis deadline = rig_.runtime.scheduler().now() + LONGEST_DEAL;
    // The limit is in the scheduler's time, which passFrame() moves on, so a deal that hangs trips
    // the check instead of looping for ever.
    while (board_.isStateSetupBoard()) {
        referee_.require(rig_.runtime.scheduler().now() < deadline, "the deal never ends");
        referee_.passFrame();
    }
}

// The finger may be down.
void SoakPlayer::interrupt() {
    // 2 in 100 ask for an exit and 23 suspend. The other 75 act only on the game screen: 50 press
    // the back key and 25 the pause button.
    const int roll = dice_.between(1, 100);
    if (roll <= 2) {
        // playLaunch() tests for the exit only between actions, so the rest of the current one,
        // even a drag, still runs.
        rig_.runtime.requestExit();
        referee_.checkNothingLost();
    } else if (roll <= 25) {
        suspend();
    } else if (rig_.isOnGameScreen()) {
        roll <= 75 ? rig_.pressBackKey() : press("pause-button", "pause button presses");
        if (rig_.overlay() == "pause") {
            referee_.count("pauses");
        }
    }
}

void SoakPlayer::suspend() {
    rig_.runtime.systemEvent(platform::SystemEvent::suspend);
    referee_.count("suspensions");
    // Checked before the resume, to see the game as the suspension left it.
    referee_.check();
    referee_.checkNothingLost();
    rig_.runtime.systemEvent(platform::SystemEvent::resume);
}

void SoakPlayer::press(std::string_view frame, const std::string& event) {
    if (rig_.press(frame)) {
        referee_.count(event);
    }
}

// From no time at all, through the middle of an animation, to the end of a cascade.
void SoakPlayer::dawdle() {
    referee_.pass(dice_.pick({0, 120, 600, 600, 1500, 3000}) * dice_.fraction());
}

bool SoakPlayer::isSheetOpen() const {
    // A cast to a reference throws std::bad_cast on a mismatch, so the rig's native views must be
    // SystemSheets.
    return dynamic_cast<const platform::SystemSheets&>(rig_.runtime.nativeViews()).isOpen();
}

} // namespace quorble::soak
