#include "board/linkup-piece.h"

#include "board/linkup-utils.h"
#include "common/utils.h"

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
      body_(group.add<Group>()) {
    body_->setScale(PIECE_SCALE);
    if (auto aura = utils_.createSpecialPieceAura(kind)) {
        body_->insert(std::move(aura));
    }
    replacePieceGfx(piecesGroup);
}

LinkUpPiece::~LinkUpPiece() {
    if (Group* body = body_.get()) {
        body->removeSelf();
    }
}

void LinkUpPiece::replacePieceGfx(int piecesGroup) {
    sprite_.remove();
    sprite_ = body_->add<Image>(utils_.pieceFrame(kind(), piecesGroup));
    if (lockedBadge_) {
        lockedBadge_->toFront();
    }
}

void LinkUpPiece::snapToCell() {
    motionTween_.cancel();
    motion_ = Motion::none;
    deleteFakePiece();
    setPosition(cellCentre(index));
}

Task LinkUpPiece::growFrom(double scale, Millis time, Millis delay, Callback onGrown) {
    body_->setScale(scale);
    return scheduler_.startTween(*body_, {.time = time,
                                          .delay = delay,
                                          .xScale = PIECE_SCALE,
                                          .yScale = PIECE_SCALE,
                                          .onComplete = std::move(onGrown)});
}

void LinkUpPiece::moveToIndex(BoardIndex target, Pace pace, Callback onArrival) {
    index = target;
    moveTo(Motion::moving, cellCentre(target), pace, std::move(onArrival));
}

void LinkUpPiece::dropToIndex(BoardIndex target, Pace pace, Callback onArrival) {
    index = target;
    moveTo(Motion::dropping, cellCentre(target), pace, std::move(onArrival));
}

void LinkUpPiece::swapToIndex(BoardIndex target, Callback onArrival) {
    moveTo(Motion::swapping, cellCentre(target), SWAP_PACE, std::move(onArrival));
}

void LinkUpPiece::swapBack(Callback onArrival) {
    moveTo(Motion::swappingBack, cellCentre(index), SWAP_PACE, std::move(onArrival));
}

void LinkUpPiece::dropOutOfScreenBottom(Pace pace, Callback onArrival) {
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
        movedToTarget(onArrival);
        return;
    }
    if ((offset > 0) == wasDraggedForward) {
        moveTo(Motion::slidingBack, home, SLIDE_PACE, std::move(onArrival));
        return;
    }
    // It was carried round the edge, and goes back the same way.
    const double edge =
        wasDraggedForward ? track.lowMargin + track.cell / 2 : track.highMargin - track.cell / 2;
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
    motionTween_.cancel();
    motion_ = motion;
    motionTween_ =
        utils::moveToWithSpeed(scheduler_, *body_,
                               {target, pace.speed, pace.delay,
                                [this, onArrival = std::move(onArrival)] { movedToTarget(onArrival); }});
}

void LinkUpPiece::movedToTarget(const Callback& onArrival) {
    motion_ = Motion::none;
    onArrival();
}

void LinkUpPiece::lock() {
    lockedBadge_ = utils_.createPieceLockBadge(*body_);
}

LinkUpPiece& LinkUpPiece::createFakePiece(int piecesGroup) {
    if (!fakePiece_) {
        fakePiece_ = utils_.createPiece(*body_->parent(), kind(), piecesGroup);
    }
    return *fakePiece_;
}

void LinkUpPiece::select() {
    if (!bouncePieceTransition_.isPending()) {
        bouncePiece(Squeeze::narrow);
    }
}

void LinkUpPiece::deselect() {
    if (bouncePieceTransition_.isPending()) {
        bouncePieceTransition_.cancel();
        body_->setScale(PIECE_SCALE);
    }
}

void LinkUpPiece::bouncePiece(Squeeze squeeze) {
    const Squeeze next = squeeze == Squeeze::narrow ? Squeeze::flat : Squeeze::narrow;
    bouncePieceTransition_ =
        scheduler_.startTween(*body_, {.time = BOUNCE_HALF_TIME,
                                       .xScale = drawScale(random_, squeeze == Squeeze::narrow),
                                       .yScale = drawScale(random_, squeeze == Squeeze::flat),
                                       .easing = Easing::inOutSine,
                                       .onComplete = [this, next] { bouncePiece(next); }});
}

Point LinkUpPiece::cellCentre(BoardIndex cell) const {
    return utils_.geometry.getPiecePos(cell);
}

} // namespace quorble
