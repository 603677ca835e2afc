/*
 * Animates one board piece, made of an image with an optional aura and lock badge that lie beside
 * it in the board's group and have to be moved along with it. The travelling motions differ in
 * target, pace and whether they change index; they go through moveTo, which stops the previous
 * motion and starts one tween per image. The image's tween alone reports arrival, through
 * movedToTarget, which aligns the companions before it runs the caller's callback. Growing and
 * bouncing change only the scale and are tracked apart from motion_.
 */
#include "board/linkup-piece.h"

#include "board/linkup-utils.h"
#include "common/utils.h"

#include <utility>

namespace quorble {

namespace {

constexpr LinkUpPiece::Pace SWAP_PACE{.speed = SWAP_SPEED, .delay = 0.05};
constexpr LinkUpPiece::Pace SLIDE_PACE{.speed = SLIDE_SPEED};
constexpr Millis BOUNCE_HALF_TIME = 500;

double drawScale(Random& random, bool isSqueezed) {
    return (isSqueezed ? random.between(80, 95) : random.between(90, 100)) / 100.0;
}

} // namespace

LinkUpPiece::LinkUpPiece(LinkUpUtils& utils, Scheduler& scheduler, Random& random, Group& group,
                         PieceKind kind, int piecesGroup)
    : value(kind.value),
      colorValue(kind.colorValue),
      utils_(utils),
      scheduler_(scheduler),
      random_(random),
      group_(group) {
    if (auto aura = utils_.createSpecialPieceAura(kind)) {
        aura_ = group.insert(std::move(aura));
    }
    replacePieceGfx(piecesGroup);
}

LinkUpPiece::~LinkUpPiece() {
    // The group holds these images, so they would stay on screen if the piece did not take them
    // out.
    lockedBadge_.remove();
    sprite_.remove();
    aura_.remove();
}

void LinkUpPiece::replacePieceGfx(int piecesGroup) {
    // Read before the old image goes; in the constructor there is none yet, and the piece starts
    // visible at Point{}. A tint is not carried over.
    const Point position = sprite_ ? sprite_->position : Point{};
    const bool isVisible = !sprite_ || sprite_->isVisible;
    sprite_.remove();
    sprite_ = group_->addAt<Image>(position, utils_.pieceFrame(kind(), piecesGroup));
    sprite_->setScale(PIECE_SCALE);
    sprite_->isVisible = isVisible;
    if (lockedBadge_) {
        lockedBadge_->toFront();
    }
}

void LinkUpPiece::setPosition(Point position) {
    sprite_->position = position;
    for (DisplayObject* companion : companions()) {
        companion->position = position;
    }
}

void LinkUpPiece::setVisible(bool isVisible) {
    sprite_->isVisible = isVisible;
    for (DisplayObject* companion : companions()) {
        companion->isVisible = isVisible;
    }
}

void LinkUpPiece::snapToCell() {
    stopMotion();
    deleteFakePiece();
    setPosition(cellCentre(index));
}

Task LinkUpPiece::growFrom(double scale, Millis time, Millis delay, Callback onGrown) {
    sprite_->setScale(scale);
    return scheduler_.startTween(*sprite_, {.time = time,
                                            .delay = delay,
                                            .xScale = PIECE_SCALE,
                                            .yScale = PIECE_SCALE,
                                            .onComplete = std::move(onGrown)});
}

void LinkUpPiece::moveToIndex(BoardIndex target, Pace pace, Callback onArrival) {
    // Changed at departure, so an arrival callback can already read the new cell from the piece.
    index = target;
    moveTo(Motion::moving, cellCentre(target), pace, std::move(onArrival));
}

void LinkUpPiece::dropToIndex(BoardIndex target, Pace pace, Callback onArrival) {
    index = target;
    moveTo(Motion::dropping, cellCentre(target), pace, std::move(onArrival));
}

void LinkUpPiece::swapToIndex(BoardIndex target, Callback onArrival) {
    // index keeps the old cell, which is where swapBack returns to.
    moveTo(Motion::swapping, cellCentre(target), SWAP_PACE, std::move(onArrival));
}

void LinkUpPiece::swapBack(Callback onArrival) {
    moveTo(Motion::swappingBack, cellCentre(index), SWAP_PACE, std::move(onArrival));
}

void LinkUpPiece::dropOutOfScreenBottom(Pace pace, Callback onArrival) {
    // moveTo does not carry the twin, which would be left standing on the board.
    deleteFakePiece();
    const Point below{getPosition().x, utils_.geometry.PIECE_OFF_SCREEN_BOTTOM_TARGET_Y};
    moveTo(Motion::movingOut, below, pace, std::move(onArrival));
}

void LinkUpPiece::resetSlide(Axis axis, bool wasDraggedForward, Callback onArrival) {
    const SlideTrack track(utils_.geometry, axis);
    const Point home = cellCentre(index);
    const double offset = track.along(getPosition()) - track.along(home);
    deleteFakePiece();
    if (offset == 0) {
        // This runs the callback before resetSlide returns, and the piece may be gone afterwards.
        movedToTarget(onArrival);
        return;
    }
    // An offset on the side it was dragged to means a direct way home: dragged forward and 40
    // units ahead, it just goes back.
    if ((offset > 0) == wasDraggedForward) {
        moveTo(Motion::slidingBack, home, SLIDE_PACE, std::move(onArrival));
        return;
    }
    // It was carried round the edge, and goes back the same way.
    const double edge =
        wasDraggedForward ? track.lowMargin + track.cell / 2 : track.highMargin - track.cell / 2;
    // With margins at 0 and 720 and a cell of 90, a piece dragged forward from 585 round to 135
    // runs back to 45, jumps to 660 and goes on to 585.
    const double entry =
        wasDraggedForward ? track.highMargin - track.cell / 1.5 : track.lowMargin + track.cell / 1.5;
    moveTo(Motion::slidingBack, track.movedTo(home, edge), SLIDE_PACE,
           [this, home, reentry = track.movedTo(home, entry), onArrival = std::move(onArrival)] {
               setPosition(reentry);
               moveTo(Motion::slidingBack, home, SLIDE_PACE, onArrival);
           });
}

void LinkUpPiece::moveTo(Motion motion, Point target, Pace pace, Callback onArrival) {
    deselect();
    stopMotion();
    // Set after stopMotion, which resets it to none.
    motion_ = motion;
    motionTween_ =
        utils::moveToWithSpeed(scheduler_, *sprite_,
                               {target, pace.speed, pace.delay,
                                [this, onArrival = std::move(onArrival)] { movedToTarget(onArrival); }});
    for (DisplayObject* companion : companions()) {
        companionTweens_.push_back(
            utils::moveToWithSpeed(scheduler_, *companion, {target, pace.speed, pace.delay}));
    }
}

void LinkUpPiece::stopMotion() {
    motionTween_.cancel();
    for (const Task& tween : std::exchange(companionTweens_, {})) {
        tween.cancel();
    }
    motion_ = Motion::none;
}

void LinkUpPiece::movedToTarget(const Callback& onArrival) {
    // The companions arrive in the same instant, but should not land after a motion that the arrival starts.
    stopMotion();
    setPosition(sprite_->position);
    // Last, since the callback may destroy the piece or start its next motion.
    onArrival();
}

void LinkUpPiece::lock() {
    lockedBadge_ = utils_.createPieceLockBadge(*group_);
    lockedBadge_->position = sprite_->position;
    lockedBadge_->isVisible = sprite_->isVisible;
}

LinkUpPiece& LinkUpPiece::createFakePiece(int piecesGroup) {
    // A twin that exists is returned as it is, and piecesGroup is then ignored.
    if (!fakePiece_) {
        fakePiece_ = utils_.createPiece(*group_, kind(), piecesGroup);
    }
    return *fakePiece_;
}

void LinkUpPiece::select() {
    // A bounce that is running is left alone, so selecting again does not restart it.
    if (!bouncePieceTransition_.isPending()) {
        bouncePiece(Squeeze::narrow);
    }
}

void LinkUpPiece::deselect() {
    if (bouncePieceTransition_.isPending()) {
        bouncePieceTransition_.cancel();
        sprite_->setScale(PIECE_SCALE);
    }
}

void LinkUpPiece::bouncePiece(Squeeze squeeze) {
    const Squeeze next = squeeze == Squeeze::narrow ? Squeeze::flat : Squeeze::narrow;
    // Each half starts the other when it completes, so the bounce goes on until deselect cancels
    // it. The narrow half draws x from 0.80 to 0.95 and y from 0.90 to 1.00; the flat half swaps
    // the ranges.
    bouncePieceTransition_ =
        scheduler_.startTween(*sprite_, {.time = BOUNCE_HALF_TIME,
                                         .xScale = drawScale(random_, squeeze == Squeeze::narrow),
                                         .yScale = drawScale(random_, squeeze == Squeeze::flat),
                                         .easing = Easing::inOutSine,
                                         .onComplete = [this, next] { bouncePiece(next); }});
}

Point LinkUpPiece::cellCentre(BoardIndex cell) const {
    return utils_.geometry.getPiecePos(cell);
}

std::vector<DisplayObject*> LinkUpPiece::companions() const {
    std::vector<DisplayObject*> found;
    for (DisplayObject* companion : {aura_.get(), static_cast<DisplayObject*>(lockedBadge_.get())}) {
        if (companion != nullptr) {
            found.push_back(companion);
        }
    }
    return found;
}

} // namespace quorble
