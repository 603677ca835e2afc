/*
 * Fires the special pieces whose effect flies across the board, and destroys cells or sets off
 * bombs on arrival. An activation clears its own cell, picks targets and hands a new missile for
 * each to launch, which runs the given callback when the flight ends. Until then pendingEffects_
 * stays raised, so whatever raises it has to lower it once, and the delegate gets a count even
 * when no cell was ready to be hit.
 */
#include "board/linkup-engine.h"

#include "common/utils.h"

#include <algorithm>

namespace quorble {

namespace {

constexpr int BOMBERS = 3;
constexpr int BOMBER_MIN_LAG = 10;
constexpr int BOMBER_MAX_LAG = 100;

constexpr int MIN_BOLTS = 12;
constexpr int MAX_BOLTS = 18;
constexpr int BOLT_TIME_SPREAD = 200;

constexpr Millis BLAST_INTERVAL = 20;

} // namespace

void LinkUp::explodeLargeBomb(BoardIndex index) {
    linkUpAudio_.playMatch3BombExplodeSound();
    destroyCell(index, Layer::pieces);
    const IndexList targets = drawTargets(BOMBERS);
    for (const BoardIndex target : targets) {
        linkUpAudio_.playZapSound();
        beginEffect();
        const Millis time = SEEKER_SPEED + random_.between(BOMBER_MIN_LAG, BOMBER_MAX_LAG);
        launch(utils_.createBomber(*missiles_), {index, target}, time, [this, target] {
            // Lowered by hand rather than through endEffect, because explodeBomb sends its own
            // report and the delegate would otherwise get two for one hit.
            --pendingEffects_;
            explodeBomb(target);
        });
    }
    if (targets.empty()) {
        reportEffect(0);
    }
}

void LinkUp::activateSeekerPiece(BoardIndex index) {
    destroyCell(index, Layer::pieces);
    const IndexList targets = drawTargets(random_.between(MIN_BOLTS, MAX_BOLTS));
    const int numSeekers = static_cast<int>(targets.size());
    // The whole volley is one effect: the seekers share this counter, and the last to land ends
    // it. With 14 targets it runs from 14 to 0, and 14 is reported even if some cells were no
    // longer ready on arrival.
    const auto seekersCount = std::make_shared<int>(numSeekers);
    linkUpAudio_.playShootBoltSound();
    beginEffect();
    for (const BoardIndex target : targets) {
        const Millis time = SEEKER_SPEED + random_.between(-BOLT_TIME_SPREAD, BOLT_TIME_SPREAD);
        launch(utils_.createTargetSeeker(*missiles_), {index, target}, time,
               [this, target, seekersCount, numSeekers] {
                   if (board_[target].isReady()) {
                       destroyCell(target, Layer::pieces);
                   }
                   if (--*seekersCount == 0) {
                       endEffect(numSeekers);
                   }
               });
    }
    // With no seeker to land, the effect begun above has to be ended here.
    if (targets.empty()) {
        endEffect(0);
    }
}

void LinkUp::activateBoardBlast(BoardIndex index, PieceValue blast) {
    enterPowerupState();
    beginEffect();
    linkUpAudio_.playShootBoltSound();
    destroyCell(index, Layer::pieces);
    launch(utils_.createTargetSeeker(*missiles_), {index, boardBlastPattern(blast).front()}, SEEKER_SPEED,
           [this, blast] { blasterReachedTarget(blast); });
    linkUpAudio_.playBoardBlastSound();
}

void LinkUp::blasterReachedTarget(PieceValue blast) {
    int count = 0;
    for (const BoardIndex at : boardBlastPattern(blast)) {
        if (board_[at].isReady()) {
            board_[at].isDestroying = true;
            after(count * BLAST_INTERVAL, [this, at] { destroyCell(at, Layer::pieces); });
            ++count;
        }
    }
    // Only ready cells take a time slot, so three of them go at 0, 20 and 40 ms and the effect
    // closes at 60 ms.
    after(count * BLAST_INTERVAL, [this, count] {
        leavePowerupState();
        endEffect(count);
    });
}

// Distinct ready cells; fewer when the board has no more.
IndexList LinkUp::drawTargets(int count) {
    IndexList ready;
    std::ranges::copy_if(ALL_CELLS, std::back_inserter(ready),
                         [this](BoardIndex at) { return board_[at].isReady(); });
    utils::shuffleArray(ready, random_);
    // The min keeps resize from padding the list with default cells: 7 ready cells and a request
    // for 12 yield 7.
    ready.resize(std::min(ready.size(), static_cast<std::size_t>(count)));
    return ready;
}

void LinkUp::launch(Image& missile, CellMove path, Millis time, Callback onArrival) {
    missile.position = centreOf(path.from);
    missile.rotation = utils::calcAngleRotation(centreOf(path.from), centreOf(path.to));
    scheduler_.startTween(missile, {.time = time,
                                    .position = centreOf(path.to),
                                    .onComplete = [&missile, onArrival = std::move(onArrival)] {
                                        missile.removeSelf();
                                        onArrival();
                                    }});
}

} // namespace quorble
