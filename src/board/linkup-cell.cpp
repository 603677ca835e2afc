/*
 * Keeps a cell's piece, value and running tasks in step. place fills the cell and reset clears it,
 * while spawn and shake each keep a task whose pending state the header's tests read. spawn and
 * shake need a piece to be present.
 */
#include "board/linkup-cell.h"

#include "platform/random.h"

namespace quorble {

namespace {

constexpr double SPAWN_SCALE = 0.1;
constexpr Millis JITTER_INTERVAL = 50;
constexpr int JITTER_REACH = 2;

} // namespace

void LinkUpCell::reset() {
    value = EMPTY_VALUE;
    isSwapping = isDestroying = isMoving = isSelecting = isKeepingSpecialPiece = false;
    // Discards a held match unsettled, so a caller that still needs it must take it out
    // beforehand.
    belowMatched.reset();
    shakeId_.cancel();
    growth_.cancel();
    piece.reset();
}

void LinkUpCell::place(std::unique_ptr<LinkUpPiece> newPiece) {
    piece = std::move(newPiece);
    piece->index = index;
    value = piece->value;
}

void LinkUpCell::spawn(Millis time, Millis delay, Callback onSpawned) {
    growth_ = piece->growFrom(SPAWN_SCALE, time, delay, std::move(onSpawned));
}

void LinkUpCell::shake(VekTimer& vektimer, Random& random) {
    if (isShaking()) {
        return;
    }
    // Moves the piece at once instead of waiting out the first 50 ms.
    jitter(random);
    shakeId_ = vektimer.performWithDelay(
        piece->lifetime(), JITTER_INTERVAL, [this, &random] { jitter(random); }, platform::ENDLESS);
}

void LinkUpCell::jitter(Random& random) const {
    const auto draw = [&random] { return static_cast<double>(random.between(-JITTER_REACH, JITTER_REACH)); };
    // Starting from the cell each time keeps the offsets from adding up: the piece stays within 2
    // units on each axis.
    piece->snapToCell();
    piece->setPosition(piece->getPosition() + Point{draw(), draw()});
}

void LinkUpCell::unShake() {
    if (isShaking()) {
        shakeId_.cancel();
        piece->snapToCell();
    }
}

void LinkUpCell::select() {
    isSelecting = true;
    // During growth only the flag is set, and the piece is left alone.
    if (piece && !isSpawning()) {
        piece->select();
    }
}

void LinkUpCell::deselect() {
    isSelecting = false;
    if (piece) {
        piece->deselect();
    }
}

} // namespace quorble
