#include "soak/soak-player.h"

namespace quorble::soak {

namespace {

constexpr Millis PATIENCE = 30'000;
// A second, after the whole of a freeze.
constexpr Millis LONGEST_TICK = 1000.0 * (FREEZE_TIME_DURATION + 3);
// Long enough that the next tap is not taken for the second of a pair.
constexpr Millis TAP_GAP = 400;

} // namespace

// The game has to come to something that the player can go on from: a dialog, a tutorial step, or a still
// board with a running clock. The last two must then really take a move.
void SoakPlayer::leaveAlone() {
    referee_.count("left alone");
    // A line whose touch was cancelled, or lost to a dialog, is meant to wait for the next finger.
    if (board_.state() == LINKUP_STATE_SLIDING) {
        rig_.tap(rig_.centreOf({0, 0}));
    }
    const Millis deadline = rig_.runtime.scheduler().now() + PATIENCE;
    referee_.pass(TAP_GAP);
    while (!rig_.overlay() && !looksPlayable()) {
        referee_.require(rig_.runtime.scheduler().now() < deadline, "left alone, the game is stuck");
        referee_.passFrame();
    }
    if (rig_.overlay()) {
        return;
    }
    if (tutorial_.isShowing()) {
        proveTutorialStep();
    } else if (awaitTick()) {
        provePlayable();
    }
}

bool SoakPlayer::looksPlayable() {
    if (!board_.isBoardReady()) {
        return false;
    }
    if (tutorial_.isShowing()) {
        return tutorial_.shownStep() > 0;
    }
    const Game& game = rig_.game;
    const bool isClockOn = game.levelManager.isInEndlessMode() ? !game.endlessModeManager.isPaused()
                                                               : game.timerManager.isTicking();
    return isClockOn && (findGoodMove() || !firableSpecials().empty());
}

// A clock that is on may still be held by a pause that nobody ended. False when the game moves on meanwhile.
bool SoakPlayer::awaitTick() {
    const Millis deadline = rig_.runtime.scheduler().now() + LONGEST_TICK;
    const int clock = referee_.clockReading();
    while (referee_.clockReading() == clock && board_.isBoardReady()) {
        referee_.require(rig_.runtime.scheduler().now() < deadline, "the clock is on, but does not count");
        referee_.passFrame();
    }
    return !rig_.overlay() && looksPlayable();
}

void SoakPlayer::provePlayable() {
    if (!board_.lockedPieces().empty()) {
        referee_.count("left alone with locked pieces");
    }
    if (const auto move = findGoodMove()) {
        player_.makeMove(*move);
    } else {
        fire(firableSpecials().front());
    }
    referee_.require(!board_.isIdle(), "a board that looks ready takes no move");
}

void SoakPlayer::proveTutorialStep() {
    const int step = tutorial_.shownStep();
    if (const auto move = tutorial_.taughtMove()) {
        referee_.require(board_.wouldMatch(move->from, move->to), "the tutorial teaches a move that misses");
        player_.makeMove(*move);
    } else {
        const auto powerUp = board_.getPowerupIndexForTutorial();
        referee_.require(powerUp.has_value(), "the tutorial points at no power-up");
        player_.doubleTap(*powerUp);
    }
    referee_.require(tutorial_.shownStep() != step || rig_.overlay(),
                     "the tutorial's step cannot be completed");
}

} // namespace quorble::soak
