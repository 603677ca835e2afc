/*
 * Builds saved games out of dice draws. drawHardSave joins two independent halves: level data,
 * often within a few seconds or moves of an end, and a board that is filled with colours first and
 * then overlaid with stones and special pieces. The order of the draws is part of the result, so
 * adding or moving one changes what a seed yields from there on.
 */
#include "soak/hard-saves.h"

#include "game/level-tables.h"

#include <algorithm>

namespace quorble::soak {

namespace {

constexpr int FEW_SECONDS = 20;

// All four candidates are drawn before one is picked with equal odds, so the dice advance by the
// same number of draws whichever wins.
int drawLevel(Dice& dice) {
    // The last level of an arcade phase leads into the next one's dialog.
    return dice.pick(
        {dice.between(1, 9), 10 * dice.between(1, 4), dice.between(11, 60), dice.between(1, 500)});
}

int drawProgress(GameMode mode, int level, Dice& dice) {
    const bool isAtEdge = dice.chance(65);
    if (mode == GAME_MODE_ENDLESS) {
        return level * ZEN_LEVEL_TIME - dice.between(1, isAtEdge ? FEW_SECONDS : ZEN_LEVEL_TIME);
    }
    const bool isArcade = mode == GAME_MODE_ARCADE;
    const int target = isArcade ? arcadeRequiredStones(level) : scorePanicTarget(level);
    const int fewMoves = isArcade ? 5 : 400;
    // An easy level's target may be smaller than the amount taken off: 3 less 5 gives 0, not -2.
    return std::max(target - dice.between(1, isAtEdge ? fewMoves : target), 0);
}

SaveLevelData drawLevelData(GameMode mode, Dice& dice) {
    const int level = drawLevel(dice);
    return {
        .level = level,
        .score = dice.pick({0, dice.between(1, 1'000'000)}),
        .remainingTime = dice.between(1, dice.chance(55) ? FEW_SECONDS : timeLimitOfLevel(mode, level)),
        .mode = mode,
        .modeProgress = drawProgress(mode, level, dice),
    };
}

// Diagonal stripes of all seven colours leave no swap, and no slide either.
SaveBoardData boardWithoutMove(Dice& dice) {
    const int shift = dice.between(0, MAX_PIECES - 1);
    SaveBoardData board;
    for (const BoardIndex at : ALL_CELLS) {
        // Neighbours differ by 1 along a row and by 2 down a column. With seven colours and a
        // shift of 0, the first row starts 1 2 3 4 5 6 7 and the second 3 4 5 6 7 1 2.
        board[at].value = 1 + (shift + 2 * at.row + at.col) % MAX_PIECES;
    }
    return board;
}

SaveBoardData boardOfColors(Dice& dice) {
    const int colors = dice.pick({5, MAX_PIECES, MAX_PIECES});
    SaveBoardData board;
    for (SavedCell& cell : board) {
        cell.value = dice.between(1, colors);
    }
    return board;
}

// Rolls for each cell on its own, so `percent` is an average and not a quota; at 0 the board stays
// as it is.
void scatter(SaveBoardData& board, double percent, PieceValue first, PieceValue last, Dice& dice) {
    for (SavedCell& cell : board) {
        if (dice.chance(percent)) {
            cell = {dice.between(first, last), dice.between(1, MAX_PIECES)};
        }
    }
}

SaveBoardData drawBoard(GameMode mode, Dice& dice) {
    SaveBoardData board = dice.chance(30) ? boardWithoutMove(dice) : boardOfColors(dice);
    if (mode == GAME_MODE_ARCADE) {
        scatter(board, dice.pick({0, 15, 50}), STONE_GREY_PIECE, STONE_RED_PIECE, dice);
    }
    // Comes after the stones and may overwrite them, as the next scatter may overwrite both with a
    // crowd of one kind.
    scatter(board, dice.pick({0, 0, 3, 20, 50, 100}), BOMB_PIECE_VALUE, BOARD_ROTATE_PIECE_VALUE, dice);
    const PieceValue favourite = dice.between(BOMB_PIECE_VALUE, BOARD_ROTATE_PIECE_VALUE);
    scatter(board, dice.pick({0, 0, 0, 2, 25}), favourite, favourite, dice);
    return board;
}

} // namespace

SavedGame drawHardSave(GameMode mode, Dice& dice) {
    return {.levelData = drawLevelData(mode, dice), .boardData = drawBoard(mode, dice)};
}

} // namespace quorble::soak
