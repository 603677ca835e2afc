/*
 * Turns dice rolls into touches on the board: sought moves, blind moves, scribbles, stray taps and
 * the firing of specials. A move goes through perform(), which either hands it whole to player_ or
 * drags the finger itself. That slow drag shares dragSlowly() and liftFinger() with scribble(),
 * and each of the two callers must begin the touch before dragging and lift it afterwards. An
 * interruption can strike at any step of a drag, so the screen may have changed by the time the
 * finger lifts.
 */
#include "soak/soak-player.h"

#include <algorithm>
#include <array>

namespace quorble::soak {

namespace {

using platform::TouchPhase;

// In the order of their values.
constexpr std::array SPECIAL_NAMES{"bomb",          "multi-colour",  "multi-destroy", "cross",
                                   "left sweep",    "right sweep",   "row",           "column",
                                   "freeze",        "seeker",        "larger bomb",   "nuke",
                                   "board blast 1", "board blast 2", "board blast 3", "rotate"};

} // namespace

void SoakPlayer::makeGoodMove() {
    if (const auto move = tutorial_.isShowing() ? tutorial_.taughtMove() : findGoodMove()) {
        referee_.count("good moves");
        perform(*move);
    }
}

void SoakPlayer::makeBadMove() {
    referee_.count("blind moves");
    perform(dice_.pick(moves_));
}

void SoakPlayer::scribble() {
    referee_.count("scribbles");
    Point finger = anywhere();
    rig_.touch(TouchPhase::began, finger);
    for (int strokes = dice_.between(1, 4); strokes > 0; --strokes) {
        // std::exchange returns the old position while storing the new target, so each stroke
        // starts where the last one ended and finger is right for the lift.
        const Point from = std::exchange(finger, anywhere());
        dragSlowly(from, finger);
    }
    liftFinger(finger);
}

void SoakPlayer::tapAnywhere() {
    const Point point = anywhere();
    for (int taps = dice_.between(1, 3); taps > 0; --taps) {
        referee_.count("taps anywhere");
        rig_.tap(point);
        referee_.pass(dice_.pick({0, 100}));
    }
}

// Often straight into a move, and each into the effects of the last.
void SoakPlayer::fireSpecials() {
    if (dice_.chance(40)) {
        player_.makeMove(dice_.pick(moves_));
    }
    for (int volley = dice_.between(1, 5); volley > 0; --volley) {
        // Listed anew for each shot, since the last shot or move may have used up or shifted the
        // specials.
        const IndexList specials = firableSpecials();
        if (specials.empty()) {
            return;
        }
        fire(dice_.pick(specials));
        referee_.pass(dice_.pick({0, 100, 600}) * dice_.fraction());
        if (dice_.chance(40)) {
            player_.makeMove(dice_.pick(moves_));
        }
    }
}

void SoakPlayer::fire(BoardIndex at) {
    // Read before the double tap, which may empty the cell.
    const PieceValue value = board_.cell(at).value;
    const bool wasIdle = board_.isIdle();
    player_.doubleTap(at);
    const LinkUpCell& cell = board_.cell(at);
    // On a still board any stir proves the shot. A busy board is stirring anyway, so there the
    // cell itself must be empty or on its way out.
    if (wasIdle ? !board_.isIdle() : cell.isEmpty() || cell.isDestroying) {
        referee_.count(std::string("fired: ") + SPECIAL_NAMES.at(value - BOMB_PIECE_VALUE));
        referee_.count(wasIdle ? "fired on a still board" : "fired on a busy board");
    }
}

void SoakPlayer::perform(CellMove move) {
    if (dice_.chance(50) && !tutorial_.isShowing()) {
        std::swap(move.from, move.to);
    }
    if (dice_.chance(60)) {
        player_.makeMove(move);
        return;
    }
    referee_.count("slow drags");
    rig_.touch(TouchPhase::began, rig_.centreOf(move.from));
    dragSlowly(rig_.centreOf(move.from), rig_.centreOf(move.to));
    referee_.pass(dice_.pick({0, 0, 0, 300, 3000}) * dice_.fraction());
    liftFinger(rig_.centreOf(move.to));
}

void SoakPlayer::dragSlowly(Point from, Point to) {
    // At least one step, so the divisions below never meet zero.
    const int steps = dice_.between(1, 20);
    for (int step = 1; step <= steps; ++step) {
        // With 4 steps the finger stops at 0.25, 0.5, 0.75 and 1 of the way. Without the cast,
        // integer division would give 0 until the last step.
        rig_.touch(TouchPhase::moved, from + (to - from) * (static_cast<double>(step) / steps));
        referee_.passFrame();
        // Shared out over the steps, so that long drags are not interrupted more often than short
        // ones: a restlessness of 20 gives 2 per cent at each of 10 steps.
        if (dice_.chance(restlessness_ / steps)) {
            interrupt();
        }
    }
}

void SoakPlayer::liftFinger(Point point) {
    const bool isCancelled = dice_.chance(10);
    if (isCancelled) {
        referee_.count("cancelled touches");
    }
    rig_.touch(isCancelled ? TouchPhase::cancelled : TouchPhase::ended, point);
}

std::optional<CellMove> SoakPlayer::findGoodMove() {
    const int total = static_cast<int>(moves_.size());
    // A random start that wraps round tries each move at most once without favouring the front of
    // the list: with 10 moves and a start of 7, the order is 7, 8, 9, 0 and on to 6.
    const int first = dice_.between(0, total - 1);
    for (int i = 0; i < total; ++i) {
        const CellMove move = moves_[(first + i) % total];
        if (board_.wouldMatch(move.from, move.to)) {
            return move;
        }
    }
    return std::nullopt;
}

IndexList SoakPlayer::firableSpecials() const {
    IndexList cells;
    std::ranges::copy_if(ALL_CELLS, std::back_inserter(cells), [this](BoardIndex at) {
        const LinkUpCell& cell = board_.cell(at);
        return isSpecial(cell.value) && cell.value != MULTI_COLOR_PIECE_VALUE && cell.isReady();
    });
    return cells;
}

Point SoakPlayer::anywhere() {
    const Size screen = rig_.game.vek.viewableSize();
    // Points are measured from the middle of the screen: a width of 400 gives an x between -200
    // and 200.
    return {screen.width * dice_.within(-0.5, 0.5), screen.height * dice_.within(-0.5, 0.5)};
}

} // namespace quorble::soak
