/*
 * Builds the game screen and feeds it input, passing touches to the engine in the coordinates that
 * vek converts them to. The level manager gets its listener and mode in create, but no game begins
 * until didShow loads or starts one.
 */
#include "game/game-scene.h"

#include <nlohmann/json.hpp>

namespace quorble {

void GameScene::create(Group& view) {
    needs_.backgroundManager.init(view.addAt<Group>(needs_.vek.centerPos()));
    needs_.backgroundManager.loadBackground();
    needs_.linkUpEngine.init(needs_.gameBoard.create(view, [this] { showPause(); }));
    needs_.levelManager.init(needs_.linkUpEngine);
    needs_.levelManager.setGameMode(mode_);
}

void GameScene::didShow() {
    isShown_ = true;
    const auto saved = start_ == Start::continueGame ? needs_.gameData.loadGame(mode_) : std::nullopt;
    if (saved && canBeContinued(*saved)) {
        needs_.linkUpEngine.loadGame(*saved);
    } else {
        needs_.linkUpEngine.newGame();
    }
}

void GameScene::touched(const platform::TouchEvent& event) {
    needs_.linkUpEngine.processTouch(event.phase, needs_.vek.convertTouchPos(event.position));
}

void GameScene::tapped(const platform::TapEvent& event) {
    needs_.linkUpEngine.processTouchesTap(needs_.vek.convertTouchPos(event.position), event.numTaps);
}

void GameScene::showPause() {
    // The board receives this callback in create, so it can fire before didShow has given the
    // engine a game to pause.
    if (!isShown_ || needs_.linkUpEngine.isShowingFirstTutorial()) {
        return;
    }
    needs_.gameBoard.pauseGame();
    needs_.navigator.showOverlay(
        {.id = "pause", .onSceneClose = [&gameBoard = needs_.gameBoard] { gameBoard.resumeGame(); }});
}

} // namespace quorble
