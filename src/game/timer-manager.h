#pragma once

#include "vek/timer.h"

#include <string_view>

namespace quorble {

class CountdownObserver {
public:
    virtual ~CountdownObserver() = default;

    // After each counted second, the last one included.
    virtual void timerTick(std::string_view id, int percentLeft, int secondsLeft) = 0;
    virtual void timerElapsed(std::string_view id) = 0;
    // Comes while the countdown still counts as frozen.
    virtual void unFreezeLevelTimer() = 0;
};

// The level countdown, in whole seconds.
class TimerManager {
public:
    explicit TimerManager(VekTimer& vektimer) : vektimer_(vektimer) {}

    // Ends a freeze without a word, but does not stop the ticking.
    void init(int seconds, std::string_view id, CountdownObserver& observer);
    // The next second is counted a whole second from now.
    void start() { countdown(Step::first); }
    void stop() { vektimer_.cancel(countdownTimer_); }
    void pause() { stop(); }
    void reset();
    void restart();

    // The thaw takes a step of its own, so one step more than this goes uncounted.
    void freeze(int steps);
    void unFreeze();

    bool isFrozen() const { return isFrozen_; }
    bool isTicking() const { return countdownTimer_.isPending(); }
    int getRemainingTime() const { return remainingTime_; }
    void setRemainingTime(int seconds) { remainingTime_ = seconds; }
    int getElapsedTime() const { return time_ - remainingTime_; }
    int getRemainingPercentage() const;

private:
    enum class Step { first, following };

    void countdown(Step step);
    void countSecond();

    VekTimer& vektimer_;
    CountdownObserver* observer_ = nullptr;
    std::string_view id_;
    int time_ = 0;
    int remainingTime_ = 0;
    bool isFrozen_ = false;
    int freezeTime_ = 0;
    Task countdownTimer_;
    Lifetime lifetime_;
};

} // namespace quorble
