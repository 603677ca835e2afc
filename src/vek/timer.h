#pragma once

#include "common/platform-names.h"
#include "vek/vek-list.h"

namespace quorble {

// The timers of the game itself, which its pause holds and its end cancels all at once.
class VekTimer {
public:
    explicit VekTimer(Scheduler& scheduler) : scheduler_(scheduler) {}
    VekTimer(const VekTimer&) = delete;
    VekTimer& operator=(const VekTimer&) = delete;

    // Calls back after each `delay`, `calls` times (0 or less: until cancelled), while `owner` lives. The
    // callback may be empty.
    Task performWithDelay(const Lifetime& owner, Millis delay, Callback callback, int calls = 1);
    // Puts a task started elsewhere, such as a sprite's, under the three operations on all timers.
    void track(Task task);

    void cancel(const Task& task);
    void pause(const Task& task);
    void resume(const Task& task);

    // These reach the timers that exist now and still have a call to make.
    void cancelAll();
    void pauseAll();
    void resumeAll();

    // Timers that have ended count until the next one is started or cancelled.
    int trackedCount() const { return tracked_.length(); }

private:
    void forgetEnded();

    Scheduler& scheduler_;
    VEKList<Task> tracked_;
};

} // namespace quorble
