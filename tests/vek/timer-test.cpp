/*
 * Checks how tracked timers are paused, resumed, cancelled and forgotten, on a scheduler whose
 * clock the tests move with advance. The callbacks from note() log the time at which they run, so
 * a test compares a list of firing times.
 */
#include "vek/timer.h"

#include <gmock/gmock.h>

#include <vector>

namespace quorble {
namespace {

using testing::ElementsAre;

class Timers : public testing::Test {
protected:
    Callback note() {
        return [this] { calls.push_back(scheduler.now()); };
    }

    Scheduler scheduler;
    VekTimer vektimer{scheduler};
    Lifetime owner;
    std::vector<Millis> calls;
};

TEST_F(Timers, PauseKeepsTheTimeLeftAndSparesPlainTimers) {
    vektimer.performWithDelay(owner, 50, note(), platform::ENDLESS);
    vektimer.track(scheduler.startTimer(owner, 70, note()));
    scheduler.startTimer(owner, 500, note());
    scheduler.advance(30);
    // At 30 the tracked timers have 20 and 40 ms left. Resumed at 1030, they fire at 1050 and
    // 1070, and the repeating one again at 1100. The untracked timer still fires at 500, during
    // the pause.
    vektimer.pauseAll();
    scheduler.advance(1000);
    vektimer.resumeAll();
    scheduler.advance(70);
    EXPECT_THAT(calls, ElementsAre(500, 1050, 1070, 1100));
}

TEST_F(Timers, ResumeAllAlsoResumesATimerPausedOnItsOwn) {
    vektimer.pause(vektimer.performWithDelay(owner, 10, note()));
    scheduler.advance(100);
    vektimer.resumeAll();
    scheduler.advance(100);
    EXPECT_THAT(calls, ElementsAre(110));
}

TEST_F(Timers, ACallbackMayCancelAllAndStartAfresh) {
    vektimer.performWithDelay(owner, 4, note(), -1);
    vektimer.performWithDelay(
        owner, 10,
        [this] {
            // Runs at 10 and drops the 4 ms timer before its call at 12, along with this timer's
            // own two remaining runs. Only the new timer is left, firing at 20 and 30.
            vektimer.cancelAll();
            vektimer.performWithDelay(owner, 10, note(), 2);
        },
        3);
    scheduler.advance(100);
    EXPECT_THAT(calls, ElementsAre(4, 8, 20, 30));
}

TEST_F(Timers, ForgetsTimersHoweverTheyEnd) {
    for (int i = 0; i < 10; ++i) {
        const Lifetime shortLived;
        vektimer.performWithDelay(shortLived, 1000, note());
        vektimer.performWithDelay(owner, 1000, note()).cancel();
        vektimer.performWithDelay(owner, 1, {});
        scheduler.advance(1);
    }
    const Task last = vektimer.performWithDelay(owner, 1000, note());
    // Thirty timers have ended by now, through their owner's end, through cancel or by running
    // out, and none may still be counted.
    EXPECT_EQ(vektimer.trackedCount(), 1);
    vektimer.cancel(last);
    EXPECT_EQ(vektimer.trackedCount(), 0);
    EXPECT_EQ(scheduler.liveTimers(), 0);
}

} // namespace
} // namespace quorble
