#pragma once

#include "board/linkup-engine.h"
#include "game/level-manager.h"
#include "game/tutorial.h"

#include <optional>

namespace quorble {

constexpr int MATCH_PIECES = 3;

// The mode engine stands between the screens and the board: it runs a game from its first deal to its end,
// turns the board's reports into points, and takes the player's touches. A subclass adds one control scheme.
// Its work is split over match3-engine.cpp (the flow of games and levels), match3-scoring.cpp and
// match3-input.cpp (what both schemes do with touches, hints and the tutorial).
class Match3 : public BoardDelegate, public LevelListener {
public:
    struct Needs {
        LevelManager& levelManager;
        ArcadeManager& arcadeManager;
        EndlessModeManager& endlessModeManager;
        PointsManager& pointsManager;
        ComboTracker& comboTracker;
        BackgroundManager& backgroundManager;
        Tutorial& tutorial;
        LinkUpAudio& linkUpAudio;
        GameData& gameData;
        PlayerState& state;
        const Audit& audit;
        const BoardGeometry& geometry;
        Scheduler& scheduler;
        VekTimer& vektimer;
        Console& console;
    };

    struct Ending {
        // Also cancels every tween and game timer that is not the game's own.
        bool abandon = false;
        bool skipSave = false;
    };

    // Called for each new game screen.
    void init(const BoardLayers& layers);

    void newGame();
    // Starts a new game in place of one that is damaged.
    void loadGame(const Json& record);
    // After `endGame`: the same level again, on a new board.
    void retryGame();
    // Nothing that the game had pending runs afterwards.
    void endGame(Ending ending);
    // Writes nothing unless a game has had a board dealt and has not ended.
    void saveGame();

    // Positions are centred coordinates.
    void processTouch(platform::TouchPhase phase, Point point);
    virtual void processTouchesTap(Point point, int numTaps) = 0;
    // Turns a square of the board on the player's behalf, at the cost of the combo.
    bool rotateBoard(BoardIndex index, int size);

    const LinkUp& board() const { return coreEngine(); }
    bool showShineEffect() const { return board().showShineEffect(); }
    int getPiecesGroup() const override;
    bool isShowingFirstTutorial() const override { return needs_.tutorial.isShowing(); }

protected:
    enum class Deselect { no, yes };

    Match3(const Needs& needs, EngineType engineType);

    virtual LinkUp& coreEngine() = 0;
    virtual const LinkUp& coreEngine() const = 0;
    virtual void processTouchesDown(Point point) = 0;
    virtual void processTouchesMove(Point point) = 0;
    virtual void processTouchesUp(Point point) = 0;
    virtual void showHint() = 0;
    // The board is about to be emptied, and the moves under way with it.
    virtual void forgetMoves() = 0;
    virtual void resetTouch(Deselect deselect);

    void prepareLevelUp() override;
    void timerElapsed() override;
    void hideHint() override { coreEngine().hideHint(); }
    void pauseAutoHint() override { autoHintTimer_.cancel(); }
    void resumeAutoHint();
    // Fires the special piece under a double tap, which is also the tutorial's last step.
    void fireAt(Point point);
    void pauseTutorial() { needs_.tutorial.wait(); }
    void resetTutorialForCurrentStep();
    void continueTutorial() override;

    const Needs needs_;
    // The cell of the current touch.
    std::optional<BoardIndex> selectedIndex_;

private:
    enum class CheckLevelUp { no, yes };

    // flow
    Task after(Millis delay, Callback callback);
    void dealAfter(Millis delay);
    void newLevel();
    void dealTutorialBoard();
    void waitForReadyState();
    void boardFilled() override;
    void boardFilledPart2() { coreEngine().postProcessAfterBoardFilled(); }
    void readyForLevelUp() override;
    void notifyLevelUp() override;
    void boardCleared() override { needs_.levelManager.boardCleared(); }
    void readyForGameOver() override { needs_.levelManager.processGameOver(); }
    void noVailableMoves() override;
    void doneNoMoves() override;
    void dimBackground() override { needs_.backgroundManager.dimBackground(); }
    bool calcPiecesGroup();
    GameMode getGameMode() const override { return needs_.levelManager.getGameMode(); }

    // scoring
    void piecesDestroyed(const DestroyReport& report) override;
    void awardPlayer(int count, bool isMatch);
    void notifyProgress(CheckLevelUp check);
    void specialPieceAppearedAtIndex(BoardIndex index, PieceValue value) override;
    void checkMatchWhenMultiColorPieceAppeared(BoardIndex index);
    PieceValue getGenStonesValue(PieceValue matchedValue, int longest) const override;
    bool reportStonesDestroyed(PieceValue stone, int count) override;
    void bombExploded() override { needs_.levelManager.shakeScreen(); }
    void freezeLevelTimer(int seconds) override { needs_.levelManager.freezeLevelTimer(seconds); }

    // input
    bool isAutoHintOn() const override { return needs_.state.flag(StateFlag::autoHint); }
    bool showArcadeDialog();
    void onArcadeDialogClosed();
    void activateSpecialPieceAtIndex(BoardIndex index);
    void startTutorial();
    void doneTutorial();
    bool isTutorialStep1() const override { return needs_.tutorial.isStep1(); }
    void addInfoIndice(const IndexList& cells) override { needs_.tutorial.addInfo(cells); }

    const SchemeConstants scheme_;
    Handle<Group> effectsGroup_;
    // From 0, into PIECE_GROUP_LIST.
    std::size_t pieceGroupIndex_ = 0;
    bool isLoadingGame_ = false;
    // The game has had a board dealt, so there is something to save.
    bool didInit_ = false;
    Task refillTimer_;
    Task readyPoll_;
    Task autoHintTimer_;
    Lifetime game_;
};

} // namespace quorble
