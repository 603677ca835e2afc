#include "game/match3-engine.h"

#include "platform/console.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace quorble {

namespace {

constexpr Millis FIRST_BOARD_DELAY = 500;
constexpr Millis NEXT_BOARD_DELAY = 50;
constexpr Millis CLEAR_DELAY = 50;
constexpr Millis READY_POLL_INTERVAL = 100;
constexpr Millis SHUFFLE_DELAY = 1000;
// Outside Zen, where every level has its own.
constexpr int LEVELS_PER_ART_SET = 10;

} // namespace

Match3::Match3(const Needs& needs, EngineType engineType)
    : needs_(needs), scheme_(schemeConstants(engineType)) {}

void Match3::init(const BoardLayers& layers) {
    effectsGroup_ = layers.effectsGroup;
    coreEngine().init(layers, MATCH_PIECES, *this);
    pieceGroupIndex_ = 0;
    needs_.comboTracker.init();
}

void Match3::newGame() {
    coreEngine().enableGenStones(needs_.levelManager.isInArcadeMode());
    coreEngine().resetBoard();
    calcPiecesGroup();
    needs_.levelManager.newGame();
    dealAfter(FIRST_BOARD_DELAY);
}

void Match3::retryGame() {
    needs_.levelManager.retryLevel();
    coreEngine().resetBoard();
    dealAfter(FIRST_BOARD_DELAY);
}

void Match3::loadGame(const Json& record) {
    const auto saved = readSavedGame(record, getGameMode());
    if (!saved) {
        needs_.console.print("ERROR: invalid game data!");
        newGame();
        return;
    }
    isLoadingGame_ = true;
    coreEngine().enableGenStones(needs_.levelManager.isInArcadeMode());
    needs_.levelManager.loadLevelData(saved->levelData);
    calcPiecesGroup();
    resetTouch(Deselect::yes);
    // Until the tutorial has been finished every game teaches it, and only on its own board: a continued
    // game is dealt that board again and taught from the first step.
    if (needs_.state.flag(StateFlag::showedTutorial)) {
        coreEngine().loadGame(saved->boardData, Animate::yes, FILL_BOARD_TYPE_DEAL);
    } else {
        coreEngine().resetBoard();
        dealTutorialBoard();
    }
    needs_.comboTracker.reset();
    needs_.pointsManager.init(saved->levelData.level, SCORE_PER_PIECE);
    needs_.pointsManager.loadData(saved->pointData);
    notifyProgress(CheckLevelUp::no);
}

void Match3::saveGame() {
    if (!didInit_) {
        return;
    }
    // Between two levels the points are still those of the one completed.
    const bool isBetweenLevels = board().isStatePreLevelUp() || board().isStateLevelUp();
    const SavePointData points = isBetweenLevels ? SavePointData{} : needs_.pointsManager.getSavePointData();
    needs_.gameData.saveAudit(needs_.audit);
    needs_.gameData.saveGame(getGameMode(), toJson(points), toJson(needs_.levelManager.getSaveLevelData()),
                             toJson(board().getSaveBoardData()));
}

void Match3::endGame(Ending ending) {
    if (!ending.skipSave) {
        saveGame();
    }
    didInit_ = isLoadingGame_ = false;
    game_.renew();
    if (ending.abandon) {
        needs_.scheduler.cancelTweens();
        needs_.vektimer.cancelAll();
    }
    resetTouch(Deselect::yes);
    forgetMoves();
    coreEngine().endGame();
    needs_.levelManager.endGame();
    hideHint();
    needs_.levelManager.unFreezeLevelTimer();
}

void Match3::dealAfter(Millis delay) {
    after(delay, [this] { newLevel(); });
    waitForReadyState();
}

void Match3::newLevel() {
    if (needs_.state.flag(StateFlag::showedTutorial)) {
        coreEngine().fillBoard(Animate::yes, FILL_BOARD_TYPE_DEAL);
    } else {
        dealTutorialBoard();
    }
    resetTouch(Deselect::yes);
    needs_.comboTracker.reset();
    needs_.pointsManager.init(needs_.levelManager.getCurrentLevelNo(), SCORE_PER_PIECE);
    needs_.levelManager.unFreezeLevelTimer();
}

void Match3::dealTutorialBoard() {
    needs_.tutorial.init(*effectsGroup_,
                         coreEngine().fillBoardForTutorial(Animate::yes, FILL_BOARD_TYPE_DEAL), board());
}

// A level can be won before a poll has seen it ready; that poll gives way to the next level's.
void Match3::waitForReadyState() {
    readyPoll_.cancel();
    // A slide must not put the start off: the tutorial stops the clock only once, a moment after the deal.
    if (board().isStateReady() || board().state() == LINKUP_STATE_SLIDING) {
        needs_.levelManager.startLevel();
    } else {
        readyPoll_ = after(READY_POLL_INTERVAL, [this] { waitForReadyState(); });
    }
}

void Match3::boardFilled() {
    didInit_ = true;
    needs_.levelManager.boardFilled();
    const bool isContinued = std::exchange(isLoadingGame_, false);
    if (isContinued) {
        needs_.levelManager.continueLevel();
    }
    // A continued game's own board has been saved before.
    if (!isContinued || isShowingFirstTutorial()) {
        saveGame();
    }
    if (isShowingFirstTutorial()) {
        startTutorial();
    } else if (isContinued || !showArcadeDialog()) {
        boardFilledPart2();
    }
}

void Match3::prepareLevelUp() {
    if (needs_.levelManager.isGameOver()) {
        return;
    }
    coreEngine().prepareLevelUp();
    resetTouch(Deselect::yes);
    needs_.levelManager.completeLevel();
    // The other modes' levels are won in the middle of a cascade, whose end looks at the state.
    if (needs_.levelManager.isInEndlessMode()) {
        coreEngine().doubleCheckEngineState();
    }
}

void Match3::readyForLevelUp() {
    hideHint();
    needs_.levelManager.newLevel();
    needs_.levelManager.shouldChangeBackground(calcPiecesGroup());
    after(CLEAR_DELAY, [this] { coreEngine().clearBoard(Animate::yes); });
}

void Match3::notifyLevelUp() {
    dealAfter(NEXT_BOARD_DELAY);
}

void Match3::timerElapsed() {
    resetTouch(Deselect::yes);
    if (board().isIdle()) {
        readyForGameOver();
    } else {
        coreEngine().prepareGameOver();
    }
}

void Match3::noVailableMoves() {
    if (needs_.levelManager.isGameOver()) {
        return;
    }
    coreEngine().prepareShuffleBoard();
    resetTouch(Deselect::yes);
    hideHint();
    pauseTutorial();
    needs_.levelManager.noMoves();
    after(SHUFFLE_DELAY, [this] { coreEngine().shuffleBoard(); });
}

void Match3::doneNoMoves() {
    if (isShowingFirstTutorial()) {
        continueTutorial();
    } else {
        needs_.levelManager.doneNoMoves();
    }
}

// Answers whether the art set has changed.
bool Match3::calcPiecesGroup() {
    const bool changes = needs_.levelManager.isInEndlessMode() ||
                         needs_.levelManager.getCurrentLevelNo() % LEVELS_PER_ART_SET == 0;
    if (changes) {
        pieceGroupIndex_ = (pieceGroupIndex_ + 1) % scheme_.PIECE_GROUP_LIST.size();
    }
    return changes;
}

int Match3::getPiecesGroup() const {
    return scheme_.PIECE_GROUP_LIST[pieceGroupIndex_];
}

Task Match3::after(Millis delay, Callback callback) {
    return needs_.vektimer.performWithDelay(game_, delay, std::move(callback));
}

} // namespace quorble
