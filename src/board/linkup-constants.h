/*
 * Holds the numbers that the board code shares: piece values with the tests that sort them, the
 * measures of the board, speeds, durations, switches and colours. Pieces are sorted by range, so
 * colours, stones and specials lie in separate bands with unused numbers between them. A new value
 * has to fall inside its band, and if it goes at an end, the test for that band has to move with
 * it. The positions further down are derived from the cell size and the top margin, so a change to
 * either moves them together.
 */
#pragma once

#include "common/platform-names.h"
#include "platform/geometry.h"

#include <string_view>

namespace quorble {

// What a cell or a piece holds. The numbers are stored in saved games.
using PieceValue = int;

// Lies outside all three bands, so a default PieceKind is no piece. In a saved game, a value of 0
// or less makes loadGame draw a colour that differs from the neighbours.
constexpr PieceValue EMPTY_VALUE = 0;
// Serves as the upper bound of isColor, so it has to equal the highest colour, and the colours
// have to run from 1 without a gap.
constexpr PieceValue MAX_PIECES = 7;
constexpr PieceValue MAX_DESTROYABLE_VAL = 15;

// The names are not those of the art: see getPieceGfxName.
constexpr PieceValue YELLOW_PIECE = 1;
constexpr PieceValue LIGHT_BLUE_PIECE = 2;
constexpr PieceValue GREEN_PIECE = 3;
constexpr PieceValue RED_PIECE = 4;
constexpr PieceValue BLUE_PIECE = 5;
constexpr PieceValue PINK_PIECE = 6;
constexpr PieceValue ORANGE_PIECE = 7;

constexpr PieceValue STONE_GREY_PIECE = 11;
constexpr PieceValue STONE_BROWN_PIECE = 12;
constexpr PieceValue STONE_BLACK_PIECE = 13;
constexpr PieceValue STONE_RED_PIECE = 14;

constexpr PieceValue BOMB_PIECE_VALUE = 101;
constexpr PieceValue MULTI_COLOR_PIECE_VALUE = 102;
constexpr PieceValue MULTI_DESTROY_PIECE_VALUE = 103;
constexpr PieceValue CROSS_DESTROY_PIECE_VALUE = 104;
constexpr PieceValue LEFT_BLOWING_PIECE_VALUE = 105;
constexpr PieceValue RIGHT_BLOWING_PIECE_VALUE = 106;
constexpr PieceValue HORIZONTAL_BLOWING_PIECE_VALUE = 107;
constexpr PieceValue VERTICAL_BLOWING_PIECE_VALUE = 108;
constexpr PieceValue FREEZE_TIME_PIECE_VALUE = 109;
constexpr PieceValue SEEKER_PIECE_VALUE = 110;
constexpr PieceValue LARGER_BOMB_PIECE_VALUE = 111;
constexpr PieceValue NUKE_PIECE_VALUE = 112;
constexpr PieceValue BOARD_BLAST_1_PIECE_VALUE = 113;
constexpr PieceValue BOARD_BLAST_2_PIECE_VALUE = 114;
constexpr PieceValue BOARD_BLAST_3_PIECE_VALUE = 115;
constexpr PieceValue BOARD_ROTATE_PIECE_VALUE = 116;

// 1 and 7 are colours; 0 and 8 are not.
constexpr bool isColor(PieceValue value) {
    return value >= 1 && value <= MAX_PIECES;
}
constexpr bool isStone(PieceValue value) {
    return value >= STONE_GREY_PIECE && value <= STONE_RED_PIECE;
}
// The bounds are the first and last special by number. A special numbered 117 would fail here, and
// loadGame would then replace it with a random colour.
constexpr bool isSpecial(PieceValue value) {
    return value >= BOMB_PIECE_VALUE && value <= BOARD_ROTATE_PIECE_VALUE;
}
// Loading uses this to sift saved values: 9 lies between the colours and the stones, so it is
// refused, while 12 passes as a stone.
constexpr bool isPieceValue(PieceValue value) {
    return isColor(value) || isStone(value) || isSpecial(value);
}

// What a piece is. The colour matters only to the multi-destroy piece.
struct PieceKind {
    PieceValue value = EMPTY_VALUE;
    PieceValue colorValue = EMPTY_VALUE;

    // Compares both members, so two multi-destroy pieces with different colours are different
    // kinds.
    friend bool operator==(PieceKind, PieceKind) = default;
};

constexpr int BOARD_ROWS = 8;
constexpr int BOARD_COLS = 8;

// Content units. What depends on the device is in BoardGeometry.
constexpr double BOARD_CELL_WIDTH = 40.5;
constexpr double BOARD_CELL_HEIGHT = 40.5;
constexpr double BOARD_WIDTH = 320;
constexpr double BOARD_HEIGHT = 320;
constexpr double BOARD_TOP_MARGIN = -144;
// One cell and 20 units less than the top margin: -144 - 40.5 - 20 = -204.5.
constexpr double NEW_PIECE_TOP_POS = BOARD_TOP_MARGIN - BOARD_CELL_HEIGHT - 20;
// Eight cells of 40.5 make 324, which is 4 more than BOARD_WIDTH; the two can't be used for each
// other.
constexpr double SLIDE_BOARD_WIDTH = BOARD_CELL_WIDTH * BOARD_COLS;
constexpr double SLIDE_BOARD_HEIGHT = BOARD_CELL_HEIGHT * BOARD_ROWS;
constexpr double SLIDE_TOP_MARGIN = BOARD_TOP_MARGIN - BOARD_CELL_HEIGHT;
// -144 + 324 = 180, the edge opposite the top margin, so positions grow downwards.
constexpr double SLIDE_BOTTOM_MARGIN = BOARD_TOP_MARGIN + SLIDE_BOARD_HEIGHT;

constexpr double PIECE_SCALE_X = 0.75;
constexpr double PIECE_SCALE_Y = 0.75;
// The scale at which every piece is drawn.
constexpr double PIECE_SCALE = PIECE_SCALE_X + 0.2;
// PIECE_SCALE is built from the X scale alone (0.75 + 0.2 = 0.95). If the two scales differed, the
// Y scale would be silently ignored.
static_assert(PIECE_SCALE_X == PIECE_SCALE_Y);

// Milliseconds per 200 content units.
constexpr double SWAP_SPEED = 500;
// A lower number is faster. One cell of 40.5 units takes 300 * 40.5 / 200 = 60.75 ms.
constexpr double DROP_SPEED = 300;
constexpr double SLIDE_SPEED = 500;
// A duration despite its name: the base flight time of bolts and bombers.
constexpr Millis SEEKER_SPEED = 400;
// Seconds.
constexpr int FREEZE_TIME_DURATION = 10;

constexpr bool MODULE_MATCH_3_MULTI_COLOR_PIECE = true;
constexpr bool MODULE_MATCH_3_MULTI_DESTROY_PIECE = true;

constexpr std::string_view ENGINE_CONTROL_DEFAULT = "default";
constexpr std::string_view ENGINE_CONTROL_SLIDE = "slide";
constexpr std::string_view engineControl = ENGINE_CONTROL_SLIDE;

constexpr std::string_view LEVEL_TIMER_ID = "levelTimer";
constexpr bool LEVEL_COUNTDOWN_SOUND_CONFIGURED = true;
// The countdown ticks aloud while at most this per cent, and at most these seconds, are left.
constexpr int LEVEL_COUNTDOWN_SOUND_TRIGGER = 20;
constexpr int LEVEL_COUNTDOWN_SOUND_TRIGGER_MIN_SECOND = 30;
constexpr bool GET_READY_MESSAGE_CONFIGURED = true;

constexpr double DIALOG_TITLE_FONT_SIZE = 20;
constexpr double DIALOG_TEXT_FONT_SIZE = 14;
constexpr Color DIALOG_TITLE_COLOR{0.105, 0.635, 0.431, 1};
constexpr Color DIALOG_TEXT_COLOR{0.545, 0.921, 0.776, 1};
constexpr Color TEXT_SCORE_COLOR{1, 0.8, 0.5, 1};
constexpr Color TEXT_LEVEL_COLOR{1, 0.7, 0.6, 1};

constexpr Color BLACK_COLOR{0, 0, 0, 1};
constexpr Color WHITE_COLOR{1, 1, 1, 1};
constexpr Color BLUE_COLOR{0, 0, 1, 1};
constexpr Color GREEN_COLOR{0, 0.5, 0, 1};
constexpr Color LIME_GREEN_COLOR{0, 1, 0, 1};
constexpr Color CYAN_COLOR{0, 1, 1, 1};
constexpr Color PURPLE_COLOR{0.61, 0.19, 1, 1};
constexpr Color MAROON_COLOR{0.5, 0, 0, 1};
constexpr Color CHOCOLATE_COLOR{0.42, 0.26, 0.15, 1};
constexpr Color STRAWBERRY_COLOR{0.75, 0.15, 0.15, 1};
constexpr Color RED_COLOR{1, 0, 0, 1};
constexpr Color BRIGHT_RED_COLOR{1, 0, 0.2, 1};
constexpr Color ORANGE2_COLOR{0.93, 0.6, 0, 1};
constexpr Color YELLOW_COLOR{1, 1, 0, 1};
constexpr Color GOLD_COLOR{1, 0.84, 0, 1};
constexpr Color SILVER_COLOR{0.75, 0.75, 0.75, 1};
constexpr Color BRONZE_COLOR{0.55, 0.47, 0.33, 1};
constexpr Color GREY_COLOR{0.5, 0.5, 0.5, 1};

} // namespace quorble
