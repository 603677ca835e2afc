#include "board/board-rig.h"

#include <algorithm>

namespace quorble {
namespace {

constexpr int GAMES = 50;
constexpr int ACTIONS = 60;

// A hasty player on a board crowded with special pieces, who acts whenever the cells allow it.
class RandomPlay : public BoardRig, public testing::WithParamInterface<EngineType> {
protected:
    RandomPlay() : BoardRig(GetParam()) {
        playsOn = true;
        locksAllowed = 3;
    }

    void startGame(int seed) {
        player = Random(seed);
        random = Random(seed);
        mode = static_cast<GameMode>(seed % 3);
        board.enableGenStones(mode == GAME_MODE_ARCADE);
        set({});
        board.fillBoard(Animate::no, FILL_BOARD_TYPE_DEAL);
    }

    void act() {
        if (board.isInPlay()) {
            addSpecialPieces();
        }
        const int choice = player.between(1, 100);
        if (choice <= 45) {
            fireAny();
        } else if (choice <= 97) {
            isSwapEngine(GetParam()) ? swapSome() : slideAny();
        } else if (choice <= 99 && board.isStateReady()) {
            board.shuffleBoard();
        } else if (board.isInPlay()) {
            reachTarget();
        }
        // The slider takes no move on a busy board.
        wait(player.between(0, isSwapEngine(GetParam()) ? 300 : 900));
    }

private:
    BoardIndex anyCell() { return {player.between(0, LAST_ROW), player.between(0, LAST_COL)}; }

    void addSpecialPieces() {
        for (int i = 0; i < 6; ++i) {
            if (LinkUpCell& cell = board.cell(anyCell()); cell.isReady() && !cell.piece->isLocked()) {
                cell.place(
                    utils.createPiece(pieces, {player.between(101, 116), player.between(1, 7)}, artSet));
                cell.piece->snapToCell();
            }
        }
    }

    void fireAny() {
        const IndexList specials =
            cellsWhere([this](BoardIndex at) { return isSpecial(board.cell(at).value); });
        if (!specials.empty()) {
            fire(specials[player.between(0, static_cast<int>(specials.size()) - 1)]);
        }
    }

    void swapSome() {
        for (int i = 0; i < 4 && board.isInPlay(); ++i) {
            const BoardIndex a = anyCell();
            const BoardIndex b = a + (i % 2 == 0 ? STEP_DOWN : STEP_RIGHT);
            if (isValidPieceIndex(b) && board.cell(a).isReady() && board.cell(b).isReady()) {
                startSwap(a, b);
            }
        }
    }

    // One step, which stays whether or not it matches.
    void slideAny() {
        const BoardIndex grabbed = anyCell();
        const Axis axis = player.between(0, 1) == 0 ? Axis::horizontal : Axis::vertical;
        if (!slider.canStartSlide() || slider.checkLockPiece(grabbed, axis, LinkUpSlider::Shake::yes)) {
            return;
        }
        const Line line = lineThrough(grabbed, axis);
        slider.startSlide();
        for (const BoardIndex at : line) {
            if (at != line.front()) {
                board.swapPiecesOfCells(line.front(), at);
            }
        }
        std::ranges::for_each(line, [this](BoardIndex at) { piece(at).snapToCell(); });
        slider.endSlide();
        board.checkMatches();
    }

    Random player{0};
};

TEST_P(RandomPlay, KeepsTheInvariantsAndComesToRest) {
    for (int seed = 1; seed <= GAMES; ++seed) {
        SCOPED_TRACE(seed);
        ASSERT_NO_THROW({
            startGame(seed);
            for (int i = 0; i < ACTIONS; ++i) {
                act();
            }
            waitUntil([this] {
                return board.isBoardReady() && !scheduler.liveTweens() && !scheduler.liveTimers();
            });
        });
        EXPECT_EQ(shown().size(), BOARD_CELLS + board.lockedPieces().size());
        EXPECT_EQ(logged("readyForLevelUp").size(), logged("boardFilled").size());
    }
}

INSTANTIATE_TEST_SUITE_P(BothSchemes, RandomPlay, testing::Values(EngineType::swap, EngineType::slider),
                         [](const auto& scheme) { return isSwapEngine(scheme.param) ? "swap" : "slider"; });

} // namespace
} // namespace quorble
