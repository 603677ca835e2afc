/*
 * Chooses the special piece that a match earns and draws the random numbers for it.
 * getGenNewPieceValue sorts the match by its longest count: below four gives nothing, exactly four
 * draws from a list that smallSpecials builds afresh, and five or more draws from a fixed list.
 * facingTheBoard is a separate step on a value already chosen, since it needs the column. The only
 * state is the caller's Random, which the draws advance.
 */
#include "board/new-piece-rules.h"

#include "platform/random.h"

#include <array>
#include <span>
#include <vector>

namespace quorble {

namespace {

// Exactly this length earns a small special; anything longer goes to LARGE_SPECIALS.
constexpr int SMALL_SPECIAL_LENGTH = 4;
constexpr int MULTI_COLOR_PERCENT = 49;
constexpr int FREEZE_TIME_PERCENT = 39;
constexpr int SCORE_PANIC_MULTI_DESTROY_PERCENT = 70;
constexpr int SWEEP_MIN_COLUMNS = 2;

// From YELLOW_PIECE to ORANGE_PIECE.
constexpr std::array SPECIAL_OF_COLOR{
    LEFT_BLOWING_PIECE_VALUE,  HORIZONTAL_BLOWING_PIECE_VALUE, BOARD_ROTATE_PIECE_VALUE,
    SEEKER_PIECE_VALUE,        VERTICAL_BLOWING_PIECE_VALUE,   RIGHT_BLOWING_PIECE_VALUE,
    BOARD_BLAST_1_PIECE_VALUE,
};

constexpr std::array LARGE_SPECIALS{
    LARGER_BOMB_PIECE_VALUE,   BOARD_BLAST_2_PIECE_VALUE, BOARD_BLAST_3_PIECE_VALUE,
    CROSS_DESTROY_PIECE_VALUE, NUKE_PIECE_VALUE,
};

PieceValue drawFrom(std::span<const PieceValue> candidates, Random& random) {
    return candidates[random.between(0, static_cast<int>(candidates.size()) - 1)];
}

// Each percentage is the chance of entering the list, not of being chosen; drawFrom then picks
// evenly among the entries.
std::vector<PieceValue> smallSpecials(MatchShape match, GameMode mode, Random& random) {
    std::vector<PieceValue> candidates;
    if (MODULE_MATCH_3_MULTI_COLOR_PIECE && drawChance(random, MULTI_COLOR_PERCENT)) {
        candidates.push_back(MULTI_COLOR_PIECE_VALUE);
    }
    const int multiDestroyPercent = mode == GAME_MODE_SCORE_PANIC ? SCORE_PANIC_MULTI_DESTROY_PERCENT : 100;
    if (match.matchedValue <= MAX_PIECES && MODULE_MATCH_3_MULTI_DESTROY_PIECE &&
        drawChance(random, multiDestroyPercent)) {
        candidates.push_back(MULTI_DESTROY_PIECE_VALUE);
    }
    // Added without a draw, so the list is never empty and the upper bound in drawFrom never falls
    // to -1.
    candidates.push_back(BOMB_PIECE_VALUE);
    if (mode != GAME_MODE_ENDLESS && drawChance(random, FREEZE_TIME_PERCENT)) {
        candidates.push_back(FREEZE_TIME_PIECE_VALUE);
    }
    if (isColor(match.colorValue)) {
        // Colours start at 1 and the array at 0, so colour 3 reads entry 2.
        candidates.push_back(SPECIAL_OF_COLOR[match.colorValue - 1]);
    }
    return candidates;
}

} // namespace

PieceValue randomColor(Random& random) {
    return random.between(1, MAX_PIECES);
}

bool drawChance(Random& random, int percent) {
    // With 39 percent, a draw of 39 succeeds and 40 fails; 100 always succeeds but still uses up a
    // draw.
    return random.between(1, 100) <= percent;
}

PieceValue getGenNewPieceValue(MatchShape match, GameMode mode, Random& random) {
    if (match.longest < SMALL_SPECIAL_LENGTH) {
        return EMPTY_VALUE;
    }
    if (match.longest == SMALL_SPECIAL_LENGTH) {
        return drawFrom(smallSpecials(match, mode, random), random);
    }
    return drawFrom(LARGE_SPECIALS, random);
}

PieceValue facingTheBoard(PieceValue value, int col) {
    // Columns 0 and 1 turn a left sweep to the right; the last two columns do the reverse.
    if (value == LEFT_BLOWING_PIECE_VALUE && col < SWEEP_MIN_COLUMNS) {
        return RIGHT_BLOWING_PIECE_VALUE;
    }
    if (value == RIGHT_BLOWING_PIECE_VALUE && col >= BOARD_COLS - SWEEP_MIN_COLUMNS) {
        return LEFT_BLOWING_PIECE_VALUE;
    }
    return value;
}

} // namespace quorble
