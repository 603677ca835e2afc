/*
 * Describes the running game as JSON and finds things on its screen. stateReport joins one census
 * of the visible objects with the scheduler's counts, the host's notes and, on the game screen,
 * the board and scores from gameState. findFrame and cellCentre answer with points instead.
 * Building a report also empties the list of service calls, so two in a row differ there.
 */
#include "main/state-report.h"

#include "ui/modal-scene.h"

#include <algorithm>
#include <utility>

namespace quorble {

namespace {

using platform::Json;

Json gameState(const Game& game) {
    const LinkUp& board = game.linkUpEngine->board();
    Json cells;
    for (const BoardIndex at : ALL_CELLS) {
        cells[at.row][at.col] = board.cell(at).value;
    }
    // Made an array at once, so that a board without locked pieces gives [] and not null.
    Json locked = Json::array();
    for (const BoardIndex at : board.lockedPieces()) {
        locked.push_back({at.row, at.col});
    }
    // The centre of the first cell, from the same lookup as cellCentre.
    const Point origin = game.geometry.getPiecePos({0, 0});
    return {
        {"mode", game.levelManager.getGameMode()},
        {"level", game.levelManager.getCurrentLevelNo()},
        {"score", game.scoreManager.getScore()},
        {"combo", game.comboTracker.getComboCount()},
        {"remainingTime", game.timerManager.getRemainingTime()},
        {"elapseTime", game.endlessModeManager.getElapseTime()},
        {"state", board.state()},
        {"ready", board.isBoardReady()},
        {"tutorialStep", game.tutorial.shownStep()},
        {"board", cells},
        {"locked", locked},
        {"origin", {origin.x, origin.y}},
    };
}

} // namespace

Json stateReport(Game& game, platform::Runtime& runtime, HostNotes notes) {
    const platform::Census census = runtime.census();
    Json frames = Json::array();
    for (const platform::VisibleImage& image : census.images) {
        if (!image.frameName.empty()) {
            frames.push_back(image.frameName);
        }
    }
    const auto overlay = overlayId(runtime);
    const Scheduler& scheduler = runtime.scheduler();
    // Any other scene gets a null "game", and the board is not read at all.
    const bool isOnGameScreen = sceneName(runtime) == "game-scene";
    return {
        {"scene", sceneName(runtime)},
        {"overlay", overlay ? Json(*overlay) : Json()},
        {"exited", runtime.hasExited()},
        {"frames", frames},
        {"texts", census.texts},
        {"sounds", std::move(notes.sounds)},
        {"services", game.clients.takeCalls()},
        {"urls", std::move(notes.urls)},
        {"live",
         {{"objects", census.objects},
          {"tweens", scheduler.liveTweens()},
          {"timers", scheduler.liveTimers()}}},
        {"game", isOnGameScreen ? gameState(game) : Json()},
    };
}

std::string_view sceneName(platform::Runtime& runtime) {
    return runtime.scenes().currentScene()->name();
}

std::optional<std::string> overlayId(platform::Runtime& runtime) {
    // The cast gives null both without an overlay and for one that is not a ModalScene, so either
    // way there is no id.
    const auto* modal = dynamic_cast<const ModalScene*>(runtime.scenes().overlay());
    return modal != nullptr ? modal->shownId() : std::nullopt;
}

std::optional<Point> findFrame(const Game& game, platform::Runtime& runtime, std::string_view frame) {
    // Held in a local because the iterators below point into it.
    const auto images = runtime.census().images;
    // Searched from the back, so that of several images with the same frame the last in the census
    // wins.
    const auto found = std::find_if(images.rbegin(), images.rend(), [&](const platform::VisibleImage& image) {
        return image.frameName == frame;
    });
    return found == images.rend() ? std::nullopt : std::optional(game.vek.convertTouchPos(found->centre));
}

Point cellCentre(const Game& game, BoardIndex cell) {
    return game.geometry.getPiecePos(cell);
}

} // namespace quorble
