/*
 * Starts timers on the scheduler and keeps their handles in a list, so that they can be paused,
 * resumed or cancelled together. Ended tasks are swept out whenever a task is tracked or
 * cancelled.
 */
#include "vek/timer.h"

#include <utility>

namespace quorble {

Task VekTimer::performWithDelay(const Lifetime& owner, Millis delay, Callback callback, int calls) {
    // The scheduler is thus handed a callback that can be called.
    if (!callback) {
        callback = [] {};
    }
    Task task = scheduler_.startTimer(owner, delay, std::move(callback), calls);
    track(task);
    return task;
}

void VekTimer::track(Task task) {
    forgetEnded();
    tracked_.add(std::move(task));
}

void VekTimer::cancel(const Task& task) {
    task.cancel();
    forgetEnded();
}

void VekTimer::pause(const Task& task) {
    task.pause();
}

void VekTimer::resume(const Task& task) {
    task.resume();
}

void VekTimer::cancelAll() {
    // Each task leaves the list before it is cancelled, the newest first, until pop finds nothing.
    while (const auto task = tracked_.pop()) {
        task->cancel();
    }
}

void VekTimer::pauseAll() {
    for (const Task& task : tracked_) {
        task.pause();
    }
}

void VekTimer::resumeAll() {
    for (const Task& task : tracked_) {
        task.resume();
    }
}

// A task also ends with its owner or through its own handle, and neither tells us.
void VekTimer::forgetEnded() {
    tracked_.removeIf([](const Task& task) { return !task.isPending(); });
}

} // namespace quorble
