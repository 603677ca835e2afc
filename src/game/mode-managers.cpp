/*
 * Keeps the numbers behind three modes: stones of the current phase for arcade, points against a
 * target for score panic, and seconds of play for Zen. A level's target is set first, then stones
 * or points are added, and getProgress gives the share reached. Arcade and Zen report to the
 * ModeObserver passed to init, which has to come before any stones are reported or the Zen clock
 * starts, as the pointer is null until then.
 */
#include "game/mode-managers.h"

#include "board/linkup-utils.h"
#include "common/utils.h"

#include <algorithm>
#include <array>

namespace quorble {

namespace {

constexpr Millis ZEN_TICK_TIME = 1000;

// Phases count from 1, so phase 1 uses entry 0, and a phase must stay between 1 and ARCADE_PHASES.
constexpr std::array<const char*, ARCADE_PHASES> PHASE_INTRODUCTIONS{
    ("Match three or more gems to create the special 'brown garnet' gem.<br/><br/>"
     "Match three or more brown garnets to remove them from the board and add to your gem "
     "collection.<br/><br/>"
     "You need to collect the target number of special gems before your time runs out.<br/><br/>Good luck!"),
    ("You are now collecting grey quartz. You need to match three or more brown garnets to create a piece of "
     "grey quartz.<br/><br/>Good luck!"),
    ("You are now collecting the purple gems. You need to match three or more pieces of grey quartz to "
     "create "
     "a purple gem.<br/><br/>Good luck!"),
    ("You are now collecting very rare uncut rubies. You need to match three or more purple gems to create "
     "an "
     "uncut ruby.<br/><br/>Good luck!"),
};

} // namespace

ArcadeManager::ArcadeManager(const App& app, PlayerState& state, GameData& gameData, GameBoard& gameBoard,
                             Navigator& navigator)
    : app_(app), state_(state), gameData_(gameData), gameBoard_(gameBoard), navigator_(navigator) {}

void ArcadeManager::init(ModeObserver& observer) {
    observer_ = &observer;
    phase_ = 1;
}

void ArcadeManager::setRequiredStonesForLevel(int level) {
    // getTimeLimitForLevel reads this phase, so a level's stones must be set before its time limit
    // is asked for.
    phase_ = arcadePhaseOfLevel(level);
    requiredStones_ = arcadeRequiredStones(level);
}

int ArcadeManager::getProgress() const {
    // Surplus stones are cut off: 12 gathered of 10 required are reckoned as 10 of 10.
    return utils::percentOf(std::min(stonesCount_, requiredStones_), requiredStones_);
}

int ArcadeManager::getDisplayStonesCount() const {
    return std::max(requiredStones_ - stonesCount_, 0);
}

std::string ArcadeManager::getDisplayIcon() const {
    // Stones look the same in every art set.
    return getPieceGfxName({arcadeStoneOfPhase(phase_)}, 1).value_or("");
}

PieceValue ArcadeManager::getGenStonesValue(PieceValue matchedValue, int longest) const {
    return arcadePromotion(phase_, matchedValue, longest);
}

bool ArcadeManager::reportStonesDestroyed(PieceValue stone, int count) {
    // Stones of another phase do not count towards the level.
    if (stone != arcadeStoneOfPhase(phase_)) {
        return false;
    }
    addStoneCount(count);
    observer_->progressUpdate(getProgress());
    gameBoard_.updateAttackScore(getDisplayStonesCount());
    return getProgress() >= 100;
}

bool ArcadeManager::showDialogMessage(Callback onClosed) {
    if (state_.showedArcadeDialog(phase_)) {
        return false;
    }
    // Marked and saved before the message opens, so it counts as shown even if the game is left
    // while it is still up.
    state_.setShowedArcadeDialog(phase_);
    gameData_.saveState(state_);
    gameBoard_.pauseGame();
    navigator_.showOverlay({
        .id = "message",
        .title = app_.name,
        .text = PHASE_INTRODUCTIONS[phase_ - 1],
        .onSceneClose =
            [this, onClosed = std::move(onClosed)] {
                // The game runs again before the caller's callback, which may start play on the
                // board.
                gameBoard_.resumeGame();
                onClosed();
            },
    });
    return true;
}

int ScorePanicManager::getProgress() const {
    return utils::percentOf(std::min(score_, attackScore_), attackScore_);
}

int ScorePanicManager::getDisplayScorePanic() const {
    return std::max(attackScore_ - score_, 0);
}

void EndlessModeManager::init(ModeObserver& observer) {
    observer_ = &observer;
    // Any restored time has to be set after init, or it is lost here.
    reset();
}

void EndlessModeManager::start() {
    // Cancels a running tick first; otherwise a second start would count every second twice.
    pause();
    const auto countSecond = [this] {
        // Raised before the observer is told, so that it reads the new total.
        ++elapseTime_;
        observer_->playTimeTicked();
    };
    tick_ = vektimer_.performWithDelay(lifetime_, ZEN_TICK_TIME, countSecond, platform::ENDLESS);
}

} // namespace quorble
