#include "board/board-rig.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace quorble {
namespace {

constexpr int GAMES = 50;
constexpr int ACTIONS = 60;
constexpr int VOLLEYS = 300;

// A longer run by hand sets QUORBLE_ROUGH_GAMES, and QUORBLE_ROUGH_FIRST_SEED to share it between processes.
int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : fallback;
}

// Rough play, which checks at every frame that a board at rest holds no run.
class RoughPlay : public BoardRig {
protected:
    explicit RoughPlay(EngineType type) : BoardRig(type) {}

    void comeToRest() {
        waitUntil([this] {
            watch();
            return board.isBoardReady() && !scheduler.liveTweens() && !scheduler.liveTimers();
        });
    }

    void waitAndWatch(Millis time) {
        for (; time > 0; time -= platform::FRAME_TIME) {
            wait(std::min(time, platform::FRAME_TIME));
            watch();
        }
    }

    // Whenever nothing is under way, no run may be left standing. A board that is about to be cleared may
    // keep the runs that a shuffle made.
    void watch() {
        if (board.isInPlay() && board.isIdle()) {
            ++idleMoments;
            if (const IndexList run = standingRuns(); !run.empty()) {
                throw std::logic_error("an idle board holds a run at " + testing::PrintToString(run));
            }
        }
    }

    void report(int rounds, std::string_view round, int first, int fired) const {
        std::cout << rounds << " " << round << " from seed " << first << ": " << fired
                  << " special pieces fired during a cascade, " << idleMoments << " idle moments watched\n";
    }

    int idleMoments = 0;
};

// A hasty player on a board crowded with special pieces, who acts whenever the cells allow it.
class RandomPlay : public RoughPlay, public testing::WithParamInterface<EngineType> {
protected:
    RandomPlay() : RoughPlay(GetParam()) {
        playsOn = true;
        locksAllowed = 3;
    }

    void startGame(int seed) {
        player = Random(seed);
        random = Random(seed);
        stonesWanted = 1000;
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
        // The slider takes no move on a busy board, and the swap player sometimes lets a cascade run its
        // course.
        if (player.between(1, 100) <= 10) {
            comeToRest();
        } else {
            waitAndWatch(player.between(0, isSwapEngine(GetParam()) ? 300 : 900));
        }
    }

    int firedInCascades = 0;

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
        if (specials.empty()) {
            return;
        }
        const BoardIndex at = specials[player.between(0, static_cast<int>(specials.size()) - 1)];
        const bool isCascading = !board.isIdle();
        const bool wasReady = board.cell(at).isReady();
        fire(at);
        firedInCascades += isCascading && wasReady && !board.cell(at).isReady() ? 1 : 0;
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

TEST_P(RandomPlay, KeepsTheInvariantsLeavesNoRunStandingAndComesToRest) {
    const int first = fromEnvironment("QUORBLE_ROUGH_FIRST_SEED", 1);
    const int games = fromEnvironment("QUORBLE_ROUGH_GAMES", GAMES);
    for (int seed = first; seed < first + games; ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_NO_THROW({
            startGame(seed);
            for (int i = 0; i < ACTIONS; ++i) {
                act();
            }
            comeToRest();
        });
        EXPECT_EQ(shown().size(), BOARD_CELLS + board.lockedPieces().size());
        EXPECT_EQ(logged("readyForLevelUp").size(), logged("boardFilled").size());
    }
    report(games, "games", first, firedInCascades);
    // The slider fires only on a board at rest.
    if (isSwapEngine(GetParam())) {
        EXPECT_GT(firedInCascades, games);
    }
}

// Pieces fall in pairs of one colour onto runs that the lower one completes, so that each run is held for the
// upper one, while crosses and sweeps fired a moment before the refill strike. Only the swap board fires
// during a cascade.
class Crossfire : public RoughPlay {
protected:
    // The owner shuffles a board without moves.
    Crossfire() : RoughPlay(EngineType::swap) { playsOn = true; }

    void playVolley(int seed) {
        Random draw(seed);
        random = Random(seed);
        std::vector<std::string> rows(BOARD_ROWS, std::string(BOARD_COLS, '.'));
        for (int pair = 0; pair < 3; ++pair) {
            const BoardIndex landing{draw.between(4, LAST_ROW), draw.between(0, LAST_COL - 2)};
            const char color = static_cast<char>('1' + draw.between(0, 2));
            rows[landing.row].replace(landing.col, 3, std::string{'_', color, color});
            for (const int above : {1, 3}) {
                rows[landing.row - above][landing.col] = '_';
            }
            for (const int above : {2, 4}) {
                rows[landing.row - above][landing.col] = color;
            }
            // Its fire crosses the cell that the upper piece falls into.
            const int column = (landing.col + draw.between(3, LAST_COL)) % BOARD_COLS;
            rows[landing.row - 1][column] = "CCCL"[draw.between(0, 3)];
        }
        set(Picture(rows.begin(), rows.end()));
        board.checkMatches();
        // A cross strikes 500 ms after it is fired, while the refill that follows it falls.
        for (int shot = 0; shot < 3; ++shot) {
            const IndexList armed = cellsWhere([this](BoardIndex at) {
                return isSpecial(board.cell(at).value) && board.cell(at).isReady();
            });
            if (!armed.empty()) {
                fired += board.isIdle() ? 0 : 1;
                fire(armed[draw.between(0, static_cast<int>(armed.size()) - 1)]);
            }
            waitAndWatch(draw.between(260, 380));
            board.dropPieces();
        }
        comeToRest();
    }

    int fired = 0;
};

TEST_F(Crossfire, LeavesNoRunStanding) {
    const int first = fromEnvironment("QUORBLE_ROUGH_FIRST_SEED", 1);
    const int volleys = fromEnvironment("QUORBLE_ROUGH_GAMES", VOLLEYS);
    for (int seed = first; seed < first + volleys; ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_NO_THROW(playVolley(seed));
    }
    report(volleys, "volleys", first, fired);
    EXPECT_GT(fired, volleys);
}

INSTANTIATE_TEST_SUITE_P(BothSchemes, RandomPlay, testing::Values(EngineType::swap, EngineType::slider),
                         [](const auto& scheme) { return isSwapEngine(scheme.param) ? "swap" : "slider"; });

} // namespace
} // namespace quorble
