/*
 * Carries a game from level to level: each opening sets up the target, the HUD and the countdown,
 * play feeds in points and progress, and a win or a timeout is passed to the engine. newLevel,
 * retryLevel and continueLevel share openLevel, while music and countdown wait for startLevel.
 * Score Panic and Endless wins are detected here and sent to the engine, which calls back
 * completeLevel. The flags gameOver_ and levelCompleted_ decide which later points, progress and
 * resumes still count.
 */
#include "game/level-manager.h"

#include "common/utils.h"

#include <utility>

namespace quorble {

namespace {

constexpr Millis CLOCK_REWIND_DELAY = 1500;
constexpr Millis LEVEL_START_SOUND_DELAY = 1500;
constexpr Millis RETRY_SOUND_DELAY = 1000;
constexpr Millis LEVEL_UP_BANNER_DELAY = 2300;

} // namespace

void LevelManager::init(LevelListener& linkUpEngine) {
    linkUpEngine_ = &linkUpEngine;
    levelNo_ = 0;
    levelCompleted_ = false;
    remainingTime_ = 0;
    needs_.slowUpdateManager.reset();
    needs_.gameBoard.showScore(0);
    needs_.musicManager.init();
}

void LevelManager::setGameMode(GameMode mode) {
    gameMode_ = mode;
    needs_.gameBoard.setGameMode(mode);
    needs_.arcadeManager.init(*this);
    needs_.endlessModeManager.init(*this);
    if (isInEndlessMode()) {
        needs_.gameBoard.showClock(false);
        needs_.gameBoard.createTimeText();
    }
    needs_.gameBoard.showProgressMeter(true);
}

void LevelManager::newGame() {
    levelNo_ = 0;
    gameOver_ = false;
    needs_.gameBoard.timerUpdate(0, getTimerLimit());
    resetTarget();
    needs_.endlessModeManager.reset();
    needs_.scoreManager.init();
    updatePlayTime();
    newLevel();
}

void LevelManager::newLevel() {
    ++levelNo_;
    openLevel();
    // Comes after openLevel, which gives the arcade manager its new level before phase() is read.
    reportLevelPlayed();
    after(CLOCK_REWIND_DELAY, [this] { needs_.gameBoard.rewindClock(); });
    if (levelNo_ > 1) {
        after(LEVEL_START_SOUND_DELAY, [this] { needs_.linkUpAudio.playLevelStartSound(); });
    } else if (GET_READY_MESSAGE_CONFIGURED) {
        needs_.gameBoard.showAnnoucement(Announcement::getReady);
        needs_.slowUpdateManager.reset();
    }
}

void LevelManager::retryLevel() {
    // Only the progress towards the target starts again; the level number and the total score are
    // kept.
    resetTarget();
    remainingTime_ = 0;
    openLevel();
    needs_.gameBoard.timerUpdate(0, getTimerLimit());
    after(CLOCK_REWIND_DELAY, [this] { needs_.gameBoard.rewindClock(); });
    after(RETRY_SOUND_DELAY, [this] { needs_.linkUpAudio.playLevelStartSound(); });
}

// Relies on loadLevelData having run. It must not call resetTarget, which would wipe the loaded
// progress, and it starts the level itself because a loaded game does not go through the engine's
// ready poll.
void LevelManager::continueLevel() {
    openLevel();
    needs_.gameBoard.timerUpdate(0, getTimerLimit());
    startLevel();
}

void LevelManager::openLevel() {
    // Cleared first, because progressUpdate drops its call while either flag is set and showTarget
    // below would leave the old progress on the meter.
    gameOver_ = levelCompleted_ = false;
    needs_.gameBoard.showLevel(levelNo_);
    needs_.gameBoard.showScore(totalScore());
    if (isInEndlessMode()) {
        needs_.endlessModeManager.start();
    } else if (isInScorePanicMode()) {
        needs_.scorePanicManager.setAttackScoreForLevel(levelNo_);
        needs_.gameBoard.updateAttackScoreIcon("STAR");
    } else {
        needs_.arcadeManager.setRequiredStonesForLevel(levelNo_);
        needs_.gameBoard.updateAttackScoreIcon(needs_.arcadeManager.getDisplayIcon());
    }
    showTarget();
    initCountdown();
}

void LevelManager::showTarget() {
    if (isInScorePanicMode()) {
        needs_.gameBoard.updateAttackScore(needs_.scorePanicManager.getDisplayScorePanic());
        progressUpdate(needs_.scorePanicManager.getProgress());
    } else if (isInArcadeMode()) {
        needs_.gameBoard.updateAttackScore(needs_.arcadeManager.getDisplayStonesCount());
        progressUpdate(needs_.arcadeManager.getProgress());
    }
}

void LevelManager::resetTarget() {
    needs_.scorePanicManager.reset();
    needs_.arcadeManager.reset();
}

void LevelManager::initCountdown() {
    needs_.timerManager.init(getTimerLimit(), LEVEL_TIMER_ID, *this);
    // The carried time is used once and zeroed, so the level after a continued one gets its full
    // limit. It has to follow init, which sets the countdown up with that limit.
    if (const int carried = std::exchange(remainingTime_, 0); carried > 0) {
        needs_.timerManager.setRemainingTime(carried);
    }
}

void LevelManager::reportLevelPlayed() {
    if (isInScorePanicMode()) {
        needs_.sgs.reportPlayedScorePanic(levelNo_);
    } else if (isInArcadeMode()) {
        needs_.sgs.reportPlayedArcadePhase(needs_.arcadeManager.phase());
    }
}

void LevelManager::startLevel() {
    needs_.musicManager.start(Music::game);
    needs_.timerManager.start();
}

void LevelManager::completeLevel() {
    // A cascade can go on scoring after the win and ask for the level-up again; the second request
    // must not stop the music or queue the banner twice.
    if (levelCompleted_) {
        return;
    }
    linkUpEngine_->hideHint();
    linkUpEngine_->pauseAutoHint();
    pauseLevel();
    needs_.timerManager.unFreeze();
    resetTarget();
    // Has to run before levelCompleted_ is set below, since progressUpdate ignores calls for a
    // completed level. From then on the meter stays full while the cascade settles.
    progressUpdate(100);
    needs_.linkUpAudio.stopCountdownSound();
    needs_.musicManager.stop(MusicStop::fade);
    needs_.gameBoard.hideCombo();
    after(LEVEL_UP_BANNER_DELAY, [this] {
        needs_.gameBoard.showAnnoucement(isInEndlessMode() ? Announcement::newGems : Announcement::levelUp);
    });
    levelCompleted_ = true;
}

void LevelManager::endGame() {
    game_.renew();
    pauseLevel();
    needs_.musicManager.stop(MusicStop::immediate);
}

SaveLevelData LevelManager::getSaveLevelData() const {
    // Winning Arcade level 7 saves level 8 with its whole limit of 180 + 30 * 8 = 420 seconds, so
    // a game left between levels resumes at the next one.
    const int level = levelCompleted_ ? levelNo_ + 1 : levelNo_;
    return {
        .gameOver = gameOver_,
        .level = level,
        .score = totalScore(),
        .remainingTime =
            levelCompleted_ ? timeLimitOfLevel(gameMode_, level) : needs_.timerManager.getRemainingTime(),
        .mode = gameMode_,
        .modeProgress = modeProgress(),
    };
}

// The number's meaning depends on the mode: play time, score towards the target, or stones.
// loadLevelData has to hand it back to the same manager.
int LevelManager::modeProgress() const {
    if (isInEndlessMode()) {
        return needs_.endlessModeManager.getElapseTime();
    }
    return isInScorePanicMode() ? needs_.scorePanicManager.getScore() : needs_.arcadeManager.getStonesCount();
}

void LevelManager::loadLevelData(const SaveLevelData& data) {
    needs_.slowUpdateManager.loadEffectScore(data.score);
    gameOver_ = false;
    levelNo_ = data.level;
    needs_.scoreManager.setScore(data.score);
    // Only kept here, as continueLevel sets the countdown up anew once the board is dealt and
    // initCountdown then applies it.
    remainingTime_ = data.remainingTime;
    if (isInScorePanicMode()) {
        needs_.scorePanicManager.setScore(data.modeProgress);
    } else if (isInArcadeMode()) {
        needs_.arcadeManager.setStonesCount(data.modeProgress);
    } else {
        needs_.endlessModeManager.setElapseTime(data.modeProgress);
        updatePlayTime();
    }
}

void LevelManager::pauseLevel() {
    needs_.timerManager.pause();
    needs_.endlessModeManager.pause();
}

void LevelManager::resumeLevel() {
    if (levelCompleted_ || gameOver_) {
        return;
    }
    // pauseLevel stops both clocks whatever the mode, but only the one that the mode depends on is
    // started again.
    if (isInEndlessMode()) {
        needs_.endlessModeManager.start();
    } else {
        needs_.timerManager.start();
    }
}

void LevelManager::noMoves() {
    needs_.gameBoard.showAnnoucement(Announcement::noMoves);
    pauseLevel();
}

void LevelManager::freezeLevelTimer(int seconds) {
    if (!levelCompleted_) {
        needs_.gameBoard.freezeLevelTimer();
        needs_.timerManager.freeze(seconds);
    }
}

void LevelManager::unFreezeTimer(std::string_view id) {
    if (id == LEVEL_TIMER_ID) {
        unFreezeLevelTimer();
    }
}

void LevelManager::timerTick(std::string_view /*id*/, int percentLeft, int secondsLeft) {
    // startLevel runs the countdown in Endless too, so its ticks have to be ignored here and its
    // end in timerElapsed.
    if (isInEndlessMode()) {
        return;
    }
    needs_.gameBoard.timerUpdate(needs_.timerManager.getElapsedTime(), getTimerLimit());
    // Both limits must be met because levels differ in length: 10 percent of a 600-second level is
    // still a whole minute.
    if (LEVEL_COUNTDOWN_SOUND_CONFIGURED && percentLeft <= LEVEL_COUNTDOWN_SOUND_TRIGGER &&
        secondsLeft <= LEVEL_COUNTDOWN_SOUND_TRIGGER_MIN_SECOND) {
        needs_.linkUpAudio.playCountdownSound();
    } else {
        needs_.linkUpAudio.stopCountdownSound();
    }
}

void LevelManager::timerElapsed(std::string_view /*id*/) {
    if (isInEndlessMode()) {
        return;
    }
    needs_.linkUpAudio.stopCountdownSound();
    // Set before the engine is told, because an idle board answers with processGameOver at once.
    // On a busy board it blocks a late level-up and further points, so the score shown and
    // submitted is the one at timeout.
    gameOver_ = true;
    linkUpEngine_->timerElapsed();
}

void LevelManager::processGameOver() {
    needs_.musicManager.stop(MusicStop::fade);
    needs_.linkUpAudio.playGameOverSound();
    needs_.gameBoard.hideCombo();
    showLevelTimeUp();
    submitScore();
}

void LevelManager::showLevelTimeUp() {
    needs_.navigator.showOverlay({
        .id = "gameOver",
        .title = "Time Up",
        .text = "Sorry, you ran out of time!<br/><br/>Points scored: " + utils::commaVvalue(totalScore()) +
                "<br/><br/>Would you like to play again?",
        .canContinue = false,
        .canRetry = true,
    });
}

void LevelManager::submitScore() {
    if (totalScore() > 0) {
        needs_.sgs.submitScore(getLeaderboardId(), totalScore());
    }
}

const std::string& LevelManager::getLeaderboardId() const {
    if (isInEndlessMode()) {
        return needs_.sgs.LEADERBOARD_ID_ZEN;
    }
    return isInScorePanicMode() ? needs_.sgs.LEADERBOARD_ID_SCORE : needs_.sgs.LEADERBOARD_ID_ARCADE;
}

void LevelManager::playTimeTicked() {
    updatePlayTime();
    const int played = needs_.endlessModeManager.getElapseTime();
    // Play time 300, 600 and so on ends a Zen level. No timeout ends this mode, so its score is
    // submitted here instead of in processGameOver.
    if (played % ZEN_LEVEL_TIME == 0) {
        submitScore();
        needs_.sgs.reportPlayedZen(played);
        linkUpEngine_->prepareLevelUp();
    }
}

void LevelManager::updatePlayTime() {
    if (isInEndlessMode()) {
        const int played = needs_.endlessModeManager.getElapseTime();
        needs_.gameBoard.updateTimeText(utils::toTime(played));
        // The added 1 fills the meter on the last second of a level: 299 gives 300 * 100 / 300 =
        // 100, and 300 starts again near 0.33. It goes straight to the board because this class's
        // progressUpdate refuses Endless.
        needs_.gameBoard.progressUpdate((played % ZEN_LEVEL_TIME + 1) * 100.0 / ZEN_LEVEL_TIME);
    }
}

void LevelManager::pointsAwarded(int points, int pieceCount) {
    if (gameOver_) {
        return;
    }
    needs_.scoreManager.updateScore(points);
    // Points from the rest of a winning cascade still count towards the total, but without a
    // message.
    if (!levelCompleted_) {
        needs_.gameBoard.showMatchedMessage(pieceCount);
    }
    needs_.gameBoard.showScore(totalScore());
    if (isInScorePanicMode()) {
        needs_.scorePanicManager.addScore(points);
        showTarget();
        if (needs_.scorePanicManager.getProgress() >= 100) {
            linkUpEngine_->prepareLevelUp();
        }
    }
}

void LevelManager::comboAwarded(int points, int comboCount) {
    if (gameOver_ || isInEndlessMode()) {
        return;
    }
    // Combo points raise the total only; they are not passed to scorePanicManager, so they bring a
    // Score Panic target no closer.
    needs_.scoreManager.updateScore(points);
    if (!levelCompleted_) {
        needs_.gameBoard.showCombo(comboCount, ComboChange::increased);
    }
    needs_.gameBoard.showScore(totalScore());
}

void LevelManager::progressUpdate(int percent) {
    if (!gameOver_ && !isInEndlessMode() && !levelCompleted_) {
        needs_.gameBoard.progressUpdate(percent);
    }
}

void LevelManager::tilesDestroyed(int left, int total) {
    if (isInArcadeMode()) {
        // With 6 of 15 left, the meter gets the percentage for 9 of 15, which is 60.
        progressUpdate(utils::percentOf(total - left, total));
    }
}

void LevelManager::boardFilled() {
    if (isInArcadeMode()) {
        needs_.arcadeManager.setRequiredStonesForLevel(levelNo_);
    }
}

void LevelManager::boardCleared() {
    // The engine sets this from calcPiecesGroup just before it clears the board, so the background
    // changes along with the art set.
    if (willChangeBackground_) {
        needs_.backgroundManager.dimBackground(Background::change);
    }
}

void LevelManager::after(Millis delay, Callback callback) {
    // Callbacks capture this object and belong to game_, which endGame renews so that a late
    // banner or sound cannot reach the next game.
    needs_.vektimer.performWithDelay(game_, delay, std::move(callback));
}

} // namespace quorble
