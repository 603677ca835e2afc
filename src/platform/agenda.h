#pragma once

#include "platform/scheduler.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// The clock counts in whole numbers, so that sums of times are exact and ties are true ties. A tick divides
// both a millisecond and a frame.
using Ticks = std::int64_t;
constexpr Ticks TICKS_PER_MILLI = 600'000;

Ticks toTicks(Millis time);
Millis toMillis(Ticks ticks);

// What stands behind a task.
struct Job {
    enum class Kind { timer, tween, animation, frameListener };
    enum class State { active, paused, ended };

    Kind kind = Kind::timer;
    Lifetime::Watch owner;
    Callback callback;
    // From one call of a timer to the next, or the length of a motion.
    Ticks period = 0;
    int callsLeft = 1;
    // Set while a motion waits out its delay, and called at the end of that.
    Callback onBegin;
    std::function<void(double)> onProgress;

    Agenda* agenda = nullptr;
    State state = State::active;
    std::uint64_t order = 0;
    Ticks due = 0;
    Ticks leftAtPause = 0;

    bool isLive() const { return state != State::ended && !owner.expired(); }
    bool isRunning() const { return state == State::active && !owner.expired(); }
    bool isMoving() const { return onProgress && !onBegin && isRunning(); }
};

// The scheduler's jobs in order of due time. A job that has ended keeps its memory until the frame is over,
// so a callback is never destroyed while it runs.
class Agenda {
public:
    Agenda() = default;
    Agenda(const Agenda&) = delete;
    Agenda& operator=(const Agenda&) = delete;
    ~Agenda();

    Ticks now() const { return now_; }
    // In order of starting, some of them ended.
    const std::vector<std::shared_ptr<Job>>& jobs() const { return jobs_; }

    Task start(Job job, Ticks delay);
    void end(Job& job);
    void pause(Job& job);
    void resume(Job& job);
    void advance(Ticks time);

private:
    void enqueue(Job& job, Ticks delay);
    void dequeue(const Job& job);
    void runUntil(Ticks time);
    void run(Job& job);
    void beginMotion(Job& job);
    void settleMotions();
    void callFrameListeners();
    void sweep();

    std::vector<std::shared_ptr<Job>> jobs_;
    std::map<std::pair<Ticks, std::uint64_t>, Job*> queue_;
    Ticks now_ = 0;
    Ticks settledAt_ = 0;
    std::uint64_t started_ = 0;
    int callsThisInstant_ = 0;
};

} // namespace platform
