/*
 * Settles the board's measures once for a device, then converts between cells and points with
 * them. The constructor has chooseShifts pick the device's offsets and derives the margins, touch
 * area and slide limits from them. The other methods only read these results, so changing a shift
 * afterwards moves nothing.
 */
#include "board/board-geometry.h"

#include <cmath>

namespace quorble {

namespace {

constexpr double UNSHIFTED_LEFT_MARGIN = -85;
constexpr Point HALF_CELL{BOARD_CELL_WIDTH / 2, BOARD_CELL_HEIGHT / 2};
constexpr Point MIDDLE_OFFSET{BOARD_WIDTH / 2 - BOARD_CELL_WIDTH / 1.4,
                              BOARD_HEIGHT / 2 - BOARD_CELL_HEIGHT / 1.4};

} // namespace

BoardGeometry::BoardGeometry(const DeviceConfig& device, Size viewableSize) : viewable(viewableSize) {
    // Must come first: the left margin is built from BOARD_SHIFT_X, and the touch area and slide
    // margins from that. A shift of 20 gives -85 + 20 = -65.
    chooseShifts(device);
    BOARD_LEFT_MARGIN = UNSHIFTED_LEFT_MARGIN + BOARD_SHIFT_X;
    const Point firstCell{BOARD_LEFT_MARGIN, BOARD_TOP_MARGIN};
    BOARD_TOUCH_AREA_LIMIT_MIN = firstCell - HALF_CELL;
    BOARD_TOUCH_AREA_LIMIT_MAX = BOARD_TOUCH_AREA_LIMIT_MIN + Point{SLIDE_BOARD_WIDTH, SLIDE_BOARD_HEIGHT};
    BOARD_MIDDLE_POS = firstCell + MIDDLE_OFFSET;
    PIECE_OFF_SCREEN_BOTTOM_TARGET_Y = viewable.height / 2 - 2 + BOARD_CELL_HEIGHT;
    SLIDE_LEFT_MARGIN = BOARD_LEFT_MARGIN - BOARD_CELL_WIDTH;
    SLIDE_RIGHT_MARGIN = BOARD_LEFT_MARGIN + SLIDE_BOARD_WIDTH;
}

void BoardGeometry::chooseShifts(const DeviceConfig& device) {
    if (device.iOS) {
        if (device.aspectRatio >= 1.7) {
            BOARD_CONTAINER_ANCHOR_X = 0.265;
            BOARD_SHIFT_X = 20;
            BOARD_HUD_SHIFT_X = -12;
        }
    } else if (device.pixelWidth > 540) {
        BOARD_CONTAINER_ANCHOR_X = 0.235;
        if (device.aspectRatio > 1.5) {
            BOARD_SHIFT_X = 30;
            BOARD_HUD_SHIFT_X = -20;
        }
    } else if (device.pixelWidth >= 480) {
        BOARD_SHIFT_X = 12;
        BOARD_HUD_SHIFT_X = device.pixelWidth == 480 ? -7 : -15;
    }
    // Independent of the branches above, so it can add to their shifts: without iOS, 480 pixels at
    // ratio 1.6 ends with 12, -7 and 15.
    if (device.aspectRatio >= 1.5 && device.pixelWidth <= 640) {
        BOARD_HUD_SHIFT_Y = 15;
    }
}

Point BoardGeometry::getPiecePos(BoardIndex index) const {
    return {BOARD_LEFT_MARGIN + index.col * BOARD_CELL_WIDTH,
            BOARD_TOP_MARGIN + index.row * BOARD_CELL_HEIGHT};
}

Point BoardGeometry::getOffScreenPiecePos(BoardIndex index) const {
    return {getPiecePos(index).x, NEW_PIECE_TOP_POS + (index.row - BOARD_ROWS) * BOARD_CELL_HEIGHT};
}

BoardIndex BoardGeometry::getPieceIndex(Point point) const {
    // Taking abs below folds a point left of or above the area onto its mirror image inside, which
    // is why cellAt tests the area first.
    const Point offset = point - BOARD_TOUCH_AREA_LIMIT_MIN;
    return {static_cast<int>(std::abs(offset.y) / BOARD_CELL_HEIGHT),
            static_cast<int>(std::abs(offset.x) / BOARD_CELL_WIDTH)};
}

Bounds BoardGeometry::touchArea() const {
    return {BOARD_TOUCH_AREA_LIMIT_MIN.x, BOARD_TOUCH_AREA_LIMIT_MIN.y, SLIDE_BOARD_WIDTH,
            SLIDE_BOARD_HEIGHT};
}

std::optional<BoardIndex> BoardGeometry::cellAt(Point point) const {
    if (!touchArea().contains(point)) {
        return std::nullopt;
    }
    const BoardIndex index = getPieceIndex(point);
    // A point on the far edge can divide out to one past the last row or column, and is refused
    // here.
    return isValidPieceIndex(index) ? std::optional(index) : std::nullopt;
}

// The struct declares axis first, so it is set before along reads it for the members that follow.
SlideTrack::SlideTrack(const BoardGeometry& geometry, Axis slideAxis)
    : axis(slideAxis),
      lowMargin(along({geometry.SLIDE_LEFT_MARGIN, SLIDE_TOP_MARGIN})),
      highMargin(along({geometry.SLIDE_RIGHT_MARGIN, SLIDE_BOTTOM_MARGIN})),
      cell(along({BOARD_CELL_WIDTH, BOARD_CELL_HEIGHT})),
      length(along({SLIDE_BOARD_WIDTH, SLIDE_BOARD_HEIGHT})) {}

} // namespace quorble
