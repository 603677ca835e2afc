/*
 * Counts a level's seconds down by arming a new timer on each step. A step uses up a frozen step,
 * thaws, or counts a second and reports it to the observer. `init` sets the time and the observer,
 * and `start` begins the ticking.
 */
#include "game/timer-manager.h"

#include "common/utils.h"

namespace quorble {

namespace {

constexpr Millis STEP_TIME = 1000;

} // namespace

void TimerManager::init(int seconds, std::string_view id, CountdownObserver& observer) {
    observer_ = &observer;
    id_ = id;
    time_ = remainingTime_ = seconds;
    isFrozen_ = false;
    freezeTime_ = 0;
}

void TimerManager::reset() {
    stop();
    unFreeze();
    remainingTime_ = time_;
}

void TimerManager::restart() {
    reset();
    start();
}

void TimerManager::freeze(int steps) {
    freezeTime_ = steps;
    isFrozen_ = true;
}

void TimerManager::unFreeze() {
    if (observer_ != nullptr) {
        observer_->unFreezeLevelTimer();
    }
    freezeTime_ = 0;
    isFrozen_ = false;
}

int TimerManager::getRemainingPercentage() const {
    return utils::percentOf(remainingTime_, time_);
}

void TimerManager::countdown(Step step) {
    stop();
    // Armed before the second is counted, so that the `stop` in `countSecond` at zero cancels this
    // new timer.
    countdownTimer_ =
        vektimer_.performWithDelay(lifetime_, STEP_TIME, [this] { countdown(Step::following); });
    // After `freeze(2)` two steps only lower the counter, the third thaws and the fourth counts a
    // second again.
    if (isFrozen_ && freezeTime_ > 0) {
        --freezeTime_;
    } else if (isFrozen_) {
        unFreeze();
    } else if (step == Step::following) {
        countSecond();
    }
}

void TimerManager::countSecond() {
    --remainingTime_;
    if (remainingTime_ <= 0) {
        stop();
    }
    if (observer_ == nullptr) {
        return;
    }
    observer_->timerTick(id_, getRemainingPercentage(), remainingTime_);
    if (remainingTime_ <= 0) {
        observer_->timerElapsed(id_);
    }
}

} // namespace quorble
