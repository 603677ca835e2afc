#pragma once

#include "support/game-test.h"

namespace quorble::test {

// In either scheme, MATCHING_MOVE brings the first row's piece down to make one run of three in the second.
inline const Picture ONE_MOVE{"..1", "11"};
constexpr CellMove MATCHING_MOVE{{0, 2}, {1, 2}};
// Matches nothing on a picture's ground.
constexpr CellMove MISSING_MOVE{{6, 5}, {6, 6}};
// A swap is judged after 101.25 ms, a slide at once; the refill comes 500 ms later.
constexpr Millis UNTIL_JUDGED = 120;

inline int countHolding(const Strings& lines, std::string_view words) {
    return static_cast<int>(
        std::ranges::count_if(lines, [words](const auto& line) { return line.find(words) != line.npos; }));
}

// What the tests of play ask of a running game.
class PlayTest : public GameTest {
protected:
    bool isSlider() const { return isSliderEngine(GetParam()); }
    int level() { return game().levelManager.getCurrentLevelNo(); }
    int score() { return game().scoreManager.getScore(); }
    int combo() { return game().comboTracker.getComboCount(); }
    int timeLeft() { return game().timerManager.getRemainingTime(); }
    bool isClockRunning() { return game().timerManager.isTicking(); }
    bool isTimeUpShown() { return rig().overlay() == "gameOver"; }
    // Since the sounds were last taken.
    int timesHeard(std::string_view sound) { return countHolding(takeSounds(), sound); }

    std::vector<PieceValue> values() {
        std::vector<PieceValue> all;
        for (const BoardIndex at : ALL_CELLS) {
            all.push_back(board().cell(at).value);
        }
        return all;
    }

    // Every piece stands in its cell, without a twin.
    void expectPiecesAtHome() {
        for (const BoardIndex at : ALL_CELLS) {
            const auto& piece = board().cell(at).piece;
            ASSERT_TRUE(piece) << testing::PrintToString(at);
            EXPECT_LT(length(piece->getPosition() - rig().centreOf(at)), 0.01) << testing::PrintToString(at);
            EXPECT_EQ(piece->fakePiece(), nullptr) << testing::PrintToString(at);
        }
    }

    void moveAndJudge(CellMove move) {
        player().makeMove(move);
        wait(UNTIL_JUDGED);
    }
    // Makes whatever matching move there is, until the condition holds or the moves are used up.
    bool playUntil(const std::function<bool()>& holds, int moves = 150) {
        for (int turn = 0; turn < moves; ++turn) {
            if (!waitUntil([&] { return holds() || board().isBoardReady(); }) || holds()) {
                break;
            }
            if (const auto choice = player().matchingMoves(); !choice.empty()) {
                player().makeMove(choice[turn * 7 % choice.size()]);
            }
            wait(UNTIL_JUDGED);
        }
        return holds();
    }
    bool waitForBoardOfLevel(int wanted) {
        return waitUntil([&] { return level() == wanted && board().isInPlay(); });
    }

    void pressInDialog(std::string_view frame) {
        wait(DIALOG_TIME);
        ASSERT_TRUE(rig().press(frame)) << frame;
    }
    void leaveByPause() {
        rig().pressBackKey();
        pressInDialog("MENU");
        wait(SCENE_TIME);
    }
    void restartAndContinue(GameMode mode) {
        launchToMenu();
        enterGame(mode, Start::continueGame);
    }

    static constexpr Millis DIALOG_TIME = 700;
    static constexpr Millis SCENE_TIME = 2100;
};

} // namespace quorble::test
