/*
 * Drives timers, tweens and frame listeners by hand through advance() and checks the moment, the
 * order and the state in which their callbacks run. Timers and listeners belong to a lifetime,
 * either the fixture's owner or that of a group, and tweens to the group they change; tasks end
 * with what they belong to.
 */
#include "runtime-rig.h"

#include <cmath>

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SchedulerTest : public RuntimeRig {
protected:
    Lifetime owner;
    Group& box = view->add<Group>();
};

TEST(Scheduler, KeepsOrderAndTimeAtAnyFrameLength) {
    for (const int frames : {1, 8, 180, 3000}) {
        Scheduler scheduler;
        Group box;
        Log log;
        const auto note = [&](const std::string& name) -> Callback {
            return [&, name] {
                // In microseconds and rounded, since steps such as 3000 / 180 do not add up
                // exactly.
                log.push_back(name + " " + std::to_string(std::lround(scheduler.now() * 1000)) +
                              " x=" + std::to_string(std::lround(box.position.x)));
            };
        };
        int ticks = 0;
        scheduler.startTimer(
            box.lifetime(), 10, [&] { ++ticks; }, ENDLESS);
        scheduler.startTimer(box.lifetime(), 1000, note("timer"), 3);
        scheduler.startTween(box, {.time = 2000, .position = Point{200, 0}, .onComplete = note("tween")});
        // The inner timer is due at 1000, counted from the moment of the callback and not from the
        // end of the step. It runs after the timer that was started earlier and is due at the same
        // time.
        scheduler.startTimer(box.lifetime(), 500,
                             [&] { scheduler.startTimer(box.lifetime(), 500, note("chained")); });
        for (int i = 0; i < frames; ++i) {
            scheduler.advance(3000.0 / frames);
        }
        EXPECT_EQ(ticks, 300) << frames;
        // At 1000 ms the tween has covered half of its 200, so x must be 100 even when a single
        // step goes straight to 3000.
        EXPECT_THAT(log, ElementsAre("timer 1000000 x=100", "chained 1000000 x=100", "timer 2000000 x=200",
                                     "tween 2000000 x=200", "timer 3000000 x=200"));
    }
}

TEST_F(SchedulerTest, PauseKeepsTheTimeLeftHoweverOftenItIsCalled) {
    const Task timer = scheduler.startTimer(owner, 50, logs("tick"), ENDLESS);
    // 30 of 50 ms pass, leaving 20. The long pause and the second pause() take nothing from them,
    // the next 19 leave 1, and resume() on a running timer does not start it over.
    scheduler.advance(30);
    timer.pause();
    scheduler.advance(1000);
    timer.pause();
    timer.resume();
    scheduler.advance(19);
    timer.resume();
    EXPECT_THAT(log, IsEmpty());
    scheduler.advance(1);
    EXPECT_THAT(log, ElementsAre("tick"));
}

TEST_F(SchedulerTest, TimerIsNoLongerPendingInItsLastCall) {
    std::vector<bool> pending;
    Task timer;
    timer = scheduler.startTimer(
        owner, 10, [&] { pending.push_back(timer.isPending()); }, 3);
    scheduler.advance(100);
    EXPECT_THAT(pending, ElementsAre(true, true, false));
}

TEST_F(SchedulerTest, DelayedTweenStartsFromWhereTheTargetIsThenAndEndsExactly) {
    scheduler.startTween(box, {.time = 100, .position = Point{100, 0}});
    scheduler.startTween(box,
                         {.time = 100, .delay = 100, .position = Point{0.1, 0}, .easing = Easing::outCubic});
    scheduler.advance(150);
    // The second tween sets off at 100 ms from x = 100 and is now halfway in time: outCubic gives
    // 1 - 0.5^3 = 0.875 of the 99.9 to go, so x is 12.5875.
    EXPECT_THAT(box.position, IsNear(100 - 99.9 * 0.875, 0));
    scheduler.advance(50);
    // Compared exactly, so the end must be the given target and not a sum that comes close to it.
    EXPECT_EQ(box.position.x, 0.1);
}

TEST_F(SchedulerTest, TweenOfNoTimeCompletesFromAdvance) {
    scheduler.startTween(box, {.alpha = 0.5, .onComplete = logs("done")});
    EXPECT_THAT(log, IsEmpty());
    // Completion waits for an advance, even one of 0 ms, so onComplete does not run inside
    // startTween().
    scheduler.advance(0);
    EXPECT_THAT(log, ElementsAre("done"));
    EXPECT_EQ(box.alpha, 0.5);
}

TEST_F(SchedulerTest, PauseAndCancelReachOnlyTheTweensThatExist) {
    scheduler.startTween(box, {.time = 100, .position = Point{100, 0}, .onComplete = logs("paused")});
    scheduler.startTimer(owner, 25, [&] { scheduler.pauseTweens(); });
    scheduler.advance(40);
    scheduler.startTween(box, {.time = 10, .onComplete = logs("later")});
    scheduler.advance(500);
    // The timer pauses the tween at 25 ms, in the middle of a step of 40, and the tween must stop
    // at that very moment.
    EXPECT_EQ(box.position.x, 25);

    scheduler.resumeTweens();
    scheduler.advance(25);
    scheduler.cancelTweens();
    scheduler.advance(500);
    EXPECT_EQ(box.position.x, 50);
    EXPECT_THAT(log, ElementsAre("later"));
}

TEST_F(SchedulerTest, CallbacksMayRemoveTheirOwnObjectsAndTasks) {
    // Too long for a string's inline storage, so each callback that copies it owns heap memory.
    // Logging it after the cancel or removal shows that a running callback is kept until it
    // returns.
    const std::string heldOnTheHeap(100, 'x');
    Task timer;
    timer = scheduler.startTimer(
        owner, 5,
        [&, heldOnTheHeap] {
            timer.cancel();
            log.push_back(heldOnTheHeap);
        },
        ENDLESS);
    Task listener;
    listener = scheduler.onEveryFrame(owner, [&, heldOnTheHeap] {
        listener.cancel();
        log.push_back(heldOnTheHeap);
    });
    scheduler.startTween(box, {.time = 10, .onComplete = [&, heldOnTheHeap] {
                                   box.removeSelf();
                                   log.push_back(heldOnTheHeap);
                               }});
    scheduler.startTween(box.add<Group>(), {.time = 10, .alpha = 0, .onComplete = logs("child")});
    scheduler.startTween(box, {.time = 20, .alpha = 0, .onComplete = logs("same target")});
    scheduler.startTimer(box.lifetime(), 10, logs("same owner"));

    runFrames(3);
    // One entry each from the timer, the listener and the first tween of the box. That tween was
    // started before the others due at 10 ms and removes the box, which ends the tweens of its
    // child and of itself and the timer on its lifetime.
    EXPECT_EQ(log, Log(3, heldOnTheHeap));
    EXPECT_EQ(scheduler.liveTweens() + scheduler.liveTimers(), 0);
}

TEST_F(SchedulerTest, TasksOfADeadOwnerAreNotLiveAndAreReleasedEvenWhenPaused) {
    const auto held = std::make_shared<int>();
    const Task timer = scheduler.startTimer(owner, 1e9, [held] {});
    scheduler.startTween(box, {.time = 1e9, .onComplete = [held] {}}).pause();
    EXPECT_EQ(scheduler.liveTweens() + scheduler.liveTimers(), 2);

    owner.renew();
    box.removeSelf();
    EXPECT_FALSE(timer.isPending());
    EXPECT_EQ(scheduler.liveTweens() + scheduler.liveTimers(), 0);
    EXPECT_EQ(scheduler.idleTime(), std::nullopt);
    scheduler.advance(1);
    // Only the test's own pointer is left: both callbacks are gone with the copies they held.
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(SchedulerTest, IsIdleUntilSomethingMovesOrFallsDue) {
    scheduler.startTimer(owner, 900, {});
    const Task tween = scheduler.startTween(box, {.time = 100, .delay = 300, .alpha = 0});
    EXPECT_EQ(scheduler.idleTime(), 300);
    scheduler.advance(350);
    EXPECT_EQ(scheduler.idleTime(), 0);
    tween.pause();
    // A paused tween does not count, so the timer decides: 900 - 350 = 550.
    EXPECT_EQ(scheduler.idleTime(), 550);
    scheduler.advance(550);
    EXPECT_EQ(scheduler.idleTime(), std::nullopt);
}

TEST_F(SchedulerTest, CallbacksWithoutDelayCannotHangAFrame) {
    // Each call starts itself again with no delay. advance() must still return, and so it must
    // with an endless timer whose delay is not a number.
    Callback again = [&] { scheduler.startTimer(owner, 0, again); };
    again();
    scheduler.startTimer(owner, std::nan(""), {}, ENDLESS);
    scheduler.advance(2);
    EXPECT_EQ(scheduler.now(), 2);
}

} // namespace
} // namespace platform
