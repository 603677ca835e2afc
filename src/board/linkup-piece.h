#pragma once

#include "board/board-index.h"
#include "platform/display.h"

#include <memory>
#include <vector>

namespace quorble {

class LinkUpUtils;

// A piece on screen. It makes one motion at a time, and one that is destroyed on its way never arrives.
// An arrival callback may destroy the piece.
class LinkUpPiece {
public:
    enum class Motion { none, moving, dropping, movingOut, swapping, swappingBack, slidingBack };

    struct Pace {
        // Milliseconds per 200 content units.
        double speed = 0;
        Millis delay = 0;
    };

    LinkUpPiece(LinkUpUtils& utils, Scheduler& scheduler, Random& random, Group& group, PieceKind kind,
                int piecesGroup);
    LinkUpPiece(const LinkUpPiece&) = delete;
    LinkUpPiece& operator=(const LinkUpPiece&) = delete;
    ~LinkUpPiece();

    const PieceValue value;
    const PieceValue colorValue;
    // The cell that it belongs to; during a shuffle or a rotation, the one it is bound for.
    BoardIndex index;
    // The cell that it stood in when its line began to slide.
    BoardIndex originIndex;

    PieceKind kind() const { return {value, colorValue}; }
    Motion motion() const { return motion_; }
    const Lifetime& lifetime() const { return lifetime_; }

    Point getPosition() const { return sprite_->position; }
    void setPosition(Point position);
    // Ends its motion, without an arrival, at the centre of its cell.
    void snapToCell();
    void setVisible(bool isVisible);
    void setTint(Color tint) { sprite_->fill = tint; }
    // Draws it anew in another art set, on top of the group. For a piece at rest.
    void replacePieceGfx(int piecesGroup);
    // Shrinks at once, then grows back to its size.
    Task growFrom(double scale, Millis time, Millis delay = 0, Callback onGrown = {});

    void moveToIndex(BoardIndex target, Pace pace, Callback onArrival);
    void dropToIndex(BoardIndex target, Pace pace, Callback onArrival);
    void swapToIndex(BoardIndex target, Callback onArrival);
    void swapBack(Callback onArrival);
    void dropOutOfScreenBottom(Pace pace, Callback onArrival);
    // Travels back to its cell with the rest of a dragged line, round the board's edge if need be. A piece
    // that is there already arrives at once.
    void resetSlide(Axis axis, bool wasDraggedForward, Callback onArrival);

    bool isLocked() const { return static_cast<bool>(lockedBadge_); }
    void lock();

    // The twin shows the part of a sliding piece that comes back in at the line's other end.
    LinkUpPiece* fakePiece() const { return fakePiece_.get(); }
    LinkUpPiece& createFakePiece(int piecesGroup);
    void deleteFakePiece() { fakePiece_.reset(); }

    // A selected piece bounces.
    void select();
    void deselect();

private:
    enum class Squeeze { narrow, flat };

    void moveTo(Motion motion, Point target, Pace pace, Callback onArrival);
    void stopMotion();
    void movedToTarget(const Callback& onArrival);
    void bouncePiece(Squeeze squeeze);
    Point cellCentre(BoardIndex cell) const;
    // What stands where the image stands, and goes where it goes.
    std::vector<DisplayObject*> companions() const;

    LinkUpUtils& utils_;
    Scheduler& scheduler_;
    Random& random_;
    // The group of the board, which holds the aura, the image and the badge side by side: only the image is
    // scaled, grows in and bounces.
    Handle<Group> group_;
    Handle<DisplayObject> aura_;
    Handle<Image> sprite_;
    Handle<Image> lockedBadge_;
    std::unique_ptr<LinkUpPiece> fakePiece_;
    Motion motion_ = Motion::none;
    Task motionTween_;
    std::vector<Task> companionTweens_;
    Task bouncePieceTransition_;
    Lifetime lifetime_;
};

} // namespace quorble
