#pragma once

#include "app/device-config.h"
#include "board/board-index.h"

#include <optional>

namespace quorble {

// Where the board lies on this device, in content units from the centre of the content area.
class BoardGeometry {
public:
    BoardGeometry(const DeviceConfig& device, Size viewableSize);

    // The centre of a cell.
    Point getPiecePos(BoardIndex index) const;
    // The same cell on a copy of the board that lies wholly above it.
    Point getOffScreenPiecePos(BoardIndex index) const;
    // Meaningful only inside the touch area, whose lower and right edges lie outside the board.
    BoardIndex getPieceIndex(Point point) const;
    // Exactly the cells.
    Bounds touchArea() const;
    std::optional<BoardIndex> cellAt(Point point) const;

    Size viewable;
    double BOARD_CONTAINER_ANCHOR_X = 0.325;
    double BOARD_CONTAINER_ANCHOR_Y = 0.51;
    double BOARD_SHIFT_X = 0;
    double BOARD_HUD_SHIFT_X = 0;
    double BOARD_HUD_SHIFT_Y = 0;
    double BOARD_LEFT_MARGIN = 0;
    Point BOARD_TOUCH_AREA_LIMIT_MIN;
    Point BOARD_TOUCH_AREA_LIMIT_MAX;
    Point BOARD_MIDDLE_POS;
    double PIECE_OFF_SCREEN_BOTTOM_TARGET_Y = 0;
    double SLIDE_LEFT_MARGIN = 0;
    double SLIDE_RIGHT_MARGIN = 0;

private:
    void chooseShifts(const DeviceConfig& device);
};

// One direction of sliding, so that rows and columns share their arithmetic.
struct SlideTrack {
    SlideTrack(const BoardGeometry& geometry, Axis axis);

    double along(Point point) const { return axis == Axis::horizontal ? point.x : point.y; }
    Point movedTo(Point point, double coordinate) const {
        return axis == Axis::horizontal ? Point{coordinate, point.y} : Point{point.x, coordinate};
    }

    Axis axis;
    // The centres of the two imagined cells just outside the board.
    double lowMargin;
    double highMargin;
    double cell;
    double length;
};

} // namespace quorble
