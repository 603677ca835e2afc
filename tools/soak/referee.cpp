/*
 * Advances the game frame by frame and checks it by comparing what it shows now with what was
 * noted at the check before. pass runs the clock, check goes through the rules, and require turns
 * a broken one into an exception that carries a picture of the game. The notes are shared: the
 * board's state serves the pause rule, and the overlay also decides which time counts as spent at
 * the board.
 */
#include "soak/referee.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <stdexcept>
#include <utility>

namespace quorble::soak {

namespace {

// In the order of GameMode.
constexpr std::array MODE_NAMES{"arcade", "Zen", "score panic"};
// Printed by the first launch on Android, which looks for the earlier release's saves.
constexpr std::string_view NO_OLD_SAVES_LINE = ">>>> no drosk file found!!";

// Three colours or stones of one value in a line, wildcards left out.
bool holdsRun(const LinkUp& board) {
    // Looks only to the right and down, because a run is always met at its leftmost or topmost
    // cell. Values that are neither colour nor stone start no run, even three alike.
    const auto startsRun = [&board](BoardIndex at, BoardIndex step) {
        const PieceValue value = board.cell(at).value;
        const auto holds = [&](BoardIndex other) {
            return isValidPieceIndex(other) && board.cell(other).value == value;
        };
        return (isColor(value) || isStone(value)) && holds(at + step) && holds(at + step + step);
    };
    return std::ranges::any_of(
        ALL_CELLS, [&](BoardIndex at) { return startsRun(at, STEP_RIGHT) || startsRun(at, STEP_DOWN); });
}

} // namespace

// Keeps references only, so the rig, log, tally and play time must outlive the referee.
Referee::Referee(const Needs& needs, Millis frameTime)
    : rig_(needs.rig),
      game_(needs.rig.game),
      log_(needs.log),
      tally_(needs.tally),
      playTime_(needs.playTime),
      frameTime_(frameTime) {}

// The check ahead of the first frame judges input given since the last one, before time can hide
// its effect. The last frame may be shorter: with frames of 16, a pass of 40 advances by 16, 16
// and 8.
void Referee::pass(Millis time) {
    check();
    for (; time > 0 && !rig_.runtime.hasExited(); time -= frameTime_) {
        const Millis frame = std::min(time, frameTime_);
        rig_.runtime.advance(frame);
        playTime_.total += frame;
        check();
        // Relies on the check just made, which has brought overlay_ up to date.
        playTime_.atBoard += overlay_ == nullptr && rig_.isOnGameScreen() ? frame : 0;
    }
}

// checkBoard must come before checkPause, which compares the state_ that it notes.
void Referee::check() {
    checkBoard();
    checkTutorial();
    checkPause();
    checkGameOver();
}

void Referee::checkBoard() {
    if (const auto broken = rig_.board().checkInvariants(); !broken.empty()) {
        require(false, broken.front());
    }
    // Only states that stand at the moment of a check are seen; one that comes and goes between
    // two checks is not counted.
    if (rig_.board().state() != state_) {
        noteState(rig_.board().state());
    }
    // A board that waits for a move has set off every run.
    if (rig_.board().isBoardReady() && !game_.levelManager.isGameOver()) {
        require(!holdsRun(rig_.board()), "a run stands on a board at rest");
    }
}

void Referee::checkTutorial() {
    const bool isInTutorial = game_.tutorial.isShowing();
    if (std::exchange(wasInTutorial_, isInTutorial) != isInTutorial) {
        count(isInTutorial ? "tutorials begun" : "tutorials completed");
    }
    // Dropping the reading here makes the next stretch of tutorial play start from a fresh one.
    if (!isInTutorial || !rig_.board().isInPlay()) {
        tutorialClock_.reset();
        return;
    }
    // One second may fall due in the moment before the clock is stopped.
    tutorialClock_ = tutorialClock_.value_or(clockReading());
    // The comparison is with the first reading, not the last, so a slow drift is caught: from 60,
    // a reading of 59 passes and 58 throws. The absolute value serves clocks that count up as well
    // as down.
    require(std::abs(clockReading() - *tutorialClock_) <= 1, "the clock runs during the tutorial");
}

void Referee::noteState(LinkUpState state) {
    // A deal ends with a save.
    if (std::exchange(state_, state) == LINKUP_STATE_SETUP_BOARD) {
        checkSaves();
    }
    // From here on it is about the state just entered; the save check above concerned the one just
    // left.
    if (state == LINKUP_STATE_SETUP_BOARD) {
        count("boards dealt");
    } else if (state == LINKUP_STATE_SHUFFLE_BOARD) {
        count("shuffles");
    } else if (state == LINKUP_STATE_LEVEL_UP) {
        count(std::string("level-ups, ") + MODE_NAMES[game_.levelManager.getGameMode()]);
        require(!game_.levelManager.isGameOver(), "a level is won after the game is over");
    }
}

// The first check with a dialog open on a running game only takes the reading, as value_or
// compares it with itself. Each later check must find the same three numbers, so a score going
// from 120 to 130 behind a dialog throws. Without a dialog, off the game screen or after the end
// of the game the reading is dropped.
void Referee::checkPause() {
    if (!rig_.overlay() || !rig_.isOnGameScreen() || game_.levelManager.isGameOver()) {
        paused_.reset();
        return;
    }
    const std::array now{static_cast<int>(state_), game_.scoreManager.getScore(), clockReading()};
    require(std::exchange(paused_, now).value_or(now) == now, "the game goes on behind a dialog");
}

void Referee::checkGameOver() {
    const LevelManager& levels = game_.levelManager;
    const platform::Scene* overlay = rig_.runtime.scenes().overlay();
    // The exchange stands first in the condition so that it runs at every check. Behind the test
    // of the id, overlay_ would go stale for all other dialogs.
    const bool opensTimeUp = std::exchange(overlay_, overlay) != overlay && rig_.overlay() == "gameOver";
    if (opensTimeUp) {
        count(std::string("time-ups, ") + MODE_NAMES[levels.getGameMode()]);
        require(levels.isGameOver(), "\"Time Up\" opens on a game that is not over");
        require(!hasShownTimeUp_, "\"Time Up\" opens twice");
    }
    // Stays set for as long as the game is over, even once the dialog has closed, and clears when
    // a game is on again. That allows one opening per game.
    hasShownTimeUp_ = levels.isGameOver() && (hasShownTimeUp_ || opensTimeUp);

    const DeviceConfig& device = game_.deviceConfig;
    // On other devices, or with a score of zero, no submission is expected.
    const bool submits =
        opensTimeUp && game_.scoreManager.getScore() > 0 && (device.isAndroid() || device.isiOS());
    // takeSubmissions stands left of the `||` so that the calls are taken in endless mode too,
    // where their number does not matter. On a check without a new "Time Up" the expected number
    // is 0, which catches early and repeated submissions alike.
    require(takeSubmissions() == (submits ? 1 : 0) || levels.isInEndlessMode(),
            "the score is not submitted exactly once, with \"Time Up\"");
}

int Referee::takeSubmissions() {
    int submissions = 0;
    for (const std::string& call : rig_.game.clients.takeCalls()) {
        if (call.starts_with("gameNetwork.setHighScore") || call.starts_with("gameNetwork.submitScore")) {
            count("scores submitted");
            ++submissions;
        }
    }
    return submissions;
}

void Referee::checkSaves() {
    const GameMode mode = game_.levelManager.getGameMode();
    // Having no save for the mode is no error.
    if (const auto record = rig_.game.gameData.loadGame(mode)) {
        count("saves read back");
        require(readSavedGame(*record, mode).has_value(),
                "a save is refused: " + record->at("levelData").dump());
    }
}

void Referee::checkNothingLost() {
    checkSaves();
    if (rig_.board().isInPlay() && !game_.levelManager.isGameOver()) {
        const GameMode mode = game_.levelManager.getGameMode();
        const auto saved = readSavedGame(rig_.game.gameData.loadGame(mode).value_or(Json()), mode);
        // The score must agree exactly, but the saved level may be ahead: with level 4 in play, a
        // save of level 5 passes and one of level 3 does not.
        require(saved && saved->levelData.score == game_.scoreManager.getScore() &&
                    saved->levelData.level >= game_.levelManager.getCurrentLevelNo(),
                "the game in progress is not saved");
    }
}

void Referee::checkConsole() {
    // The thread that writes the saves prints too.
    rig_.game.clients.flush();
    std::istringstream lines(log_.str());
    // Emptied once its text is copied, so that each line is judged only once.
    log_.str({});
    for (std::string line; std::getline(lines, line);) {
        require(line == NO_OLD_SAVES_LINE, "the console says: " + line);
    }
}

int Referee::clockReading() const {
    return game_.levelManager.isInEndlessMode() ? game_.endlessModeManager.getElapseTime()
                                                : game_.timerManager.getRemainingTime();
}

void Referee::require(bool holds, std::string_view complaint) const {
    if (!holds) {
        // The description is put together only when a rule is broken, so the checks of every frame
        // do not pay for it.
        throw std::runtime_error(std::string(complaint) + "\n" + describeGame());
    }
}

std::string Referee::describeGame() const {
    std::ostringstream text;
    text << "  at " << playTime_.total / 1000 << " s in " << game_.app.name << ", "
         << MODE_NAMES[game_.levelManager.getGameMode()] << " level "
         << game_.levelManager.getCurrentLevelNo() << ", clock " << clockReading() << ", board state "
         << rig_.board().state() << ", tutorial step " << game_.tutorial.shownStep() << ", overlay "
         << rig_.overlay().value_or("none") << " (* busy, # locked)";
    for (const BoardIndex at : ALL_CELLS) {
        const LinkUpCell& cell = rig_.board().cell(at);
        // Column 0 begins a new line, which relies on ALL_CELLS going row by row. A busy, locked
        // cell of value 3 prints as "   3*#".
        text << (at.col == 0 ? "\n" : "") << std::setw(4) << cell.value << (cell.isReady() ? ' ' : '*')
             << (cell.piece && cell.piece->isLocked() ? '#' : ' ');
    }
    return text.str();
}

} // namespace quorble::soak
