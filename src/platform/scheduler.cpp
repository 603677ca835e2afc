/*
 * Describes timers, tweens, frame listeners and platform animations as jobs of different kinds and
 * hands them all to one `Agenda`, which keeps the time. A tween's job drives a `Motion`, which
 * notes the start values and writes the eased ones into the target. `Task` refers weakly to its
 * job and reaches the agenda through it, so a handle may outlast what it controls. Times come in
 * as milliseconds and are turned into ticks before they reach the agenda.
 */
#include "platform/scheduler.h"

#include "platform/agenda.h"
#include "platform/display.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

namespace {

// An endless timer of no delay would never let the frame end.
constexpr Ticks SHORTEST_ENDLESS_PERIOD = TICKS_PER_MILLI;

// The changing properties of one tween. Its job uses it only while the target lives.
class Motion {
public:
    Motion(DisplayObject& target, Tween goal) : target_(target), goal_(std::move(goal)) {}

    // Has to run before the first `apply`, which reckons from these values and not from the
    // target's present ones.
    void begin() {
        position_ = target_.position;
        xScale_ = target_.xScale;
        yScale_ = target_.yScale;
        alpha_ = target_.alpha;
        rotation_ = target_.rotation;
    }

    void apply(double progress) const {
        const double part = ease(goal_.easing, progress);
        move(target_.position, position_, goal_.position, part);
        move(target_.xScale, xScale_, goal_.xScale, part);
        move(target_.yScale, yScale_, goal_.yScale, part);
        move(target_.alpha, alpha_, goal_.alpha, part);
        move(target_.rotation, rotation_, goal_.rotation, part);
    }

private:
    // The goal is met exactly, since callers compare positions.
    template <class T>
    static void move(T& value, T from, const std::optional<T>& to, double part) {
        // A property without a goal is left alone, so two tweens can move and fade the same target
        // at the same time.
        if (to) {
            value = part == 1 ? *to : from + (*to - from) * part;
        }
    }

    DisplayObject& target_;
    Tween goal_;
    Point position_;
    double xScale_ = 1;
    double yScale_ = 1;
    double alpha_ = 1;
    double rotation_ = 0;
};

using JobAction = void (Agenda::*)(Job&);

void actOn(const std::weak_ptr<Job>& handle, JobAction action) {
    // The locked pointer keeps the job in existence during the action, even if the agenda lets go
    // of it.
    if (const auto job = handle.lock(); job && job->isLive()) {
        (job->agenda->*action)(*job);
    }
}

void actOnTweens(Agenda& agenda, JobAction action) {
    for (const auto& job : agenda.jobs()) {
        if (job->kind == Job::Kind::tween) {
            (agenda.*action)(*job);
        }
    }
}

int countLive(const Agenda& agenda, Job::Kind kind) {
    return static_cast<int>(std::ranges::count_if(
        agenda.jobs(), [kind](const auto& job) { return job->kind == kind && job->isLive(); }));
}

} // namespace

double ease(Easing easing, double progress) {
    // Exactly 1 at the end of every curve, which `Motion::move` tests for. It also keeps a
    // progress above 1 from giving `inCirc` the root of a negative number.
    if (progress >= 1) {
        return 1;
    }
    const double rest = 1 - progress;
    // Halfway through the time, `inCirc` has come about 0.13 of the way, `outCirc` 0.87,
    // `outCubic` 0.875 and `inOutSine` 0.5.
    switch (easing) {
    case Easing::inCirc:
        return 1 - std::sqrt(1 - progress * progress);
    case Easing::outCirc:
        return std::sqrt(1 - rest * rest);
    case Easing::outCubic:
        return 1 - rest * rest * rest;
    case Easing::inOutSine:
        return (1 - std::cos(std::numbers::pi * progress)) / 2;
    case Easing::linear:
        break;
    }
    return progress;
}

void Task::cancel() const {
    actOn(job_, &Agenda::end);
}

void Task::pause() const {
    actOn(job_, &Agenda::pause);
}

void Task::resume() const {
    actOn(job_, &Agenda::resume);
}

bool Task::isPending() const {
    const auto job = job_.lock();
    return job && job->isLive();
}

Scheduler::Scheduler() : agenda_(std::make_unique<Agenda>()) {}

Scheduler::~Scheduler() = default;

Millis Scheduler::now() const {
    return toMillis(agenda_->now());
}

void Scheduler::advance(Millis time) {
    agenda_->advance(toTicks(time));
}

Task Scheduler::startTimer(const Lifetime& owner, Millis delay, Callback callback, int calls) {
    // Three calls without a delay keep a period of 0, as they run out by themselves. With `calls`
    // at 0 the same delay is raised to one millisecond.
    const Ticks period = calls > 0 ? toTicks(delay) : std::max(toTicks(delay), SHORTEST_ENDLESS_PERIOD);
    return agenda_->start({.kind = Job::Kind::timer,
                           .owner = owner.watch(),
                           .callback = std::move(callback),
                           .period = period,
                           .callsLeft = calls},
                          period);
}

Task Scheduler::startTween(DisplayObject& target, Tween tween) {
    // The callback and the time are taken out here, before `tween` is moved into the motion below.
    Job job{.kind = Job::Kind::tween,
            .owner = target.lifetime().watch(),
            .callback = std::exchange(tween.onComplete, nullptr),
            .period = toTicks(tween.time)};
    const Ticks delay = toTicks(tween.delay);
    // With a delay of 200 and a time of 500 the job first falls due at 200, to begin. Without the
    // delay it is first due at 500, its end.
    const Ticks firstDue = delay > 0 ? delay : job.period;
    // Shared, because both callbacks below use the same motion and a `std::function` has to be
    // copyable. Its reference to the target holds because the target's lifetime owns the job.
    const auto motion = std::make_shared<Motion>(target, std::move(tween));
    job.onProgress = [motion](double progress) { motion->apply(progress); };
    if (delay > 0) {
        job.onBegin = [motion] { motion->begin(); };
    } else {
        // Without a delay the start values are those of this moment, not those of the next
        // `advance`.
        motion->begin();
    }
    return agenda_->start(std::move(job), firstDue);
}

Task Scheduler::onEveryFrame(const Lifetime& owner, Callback callback) {
    return agenda_->start(
        {.kind = Job::Kind::frameListener, .owner = owner.watch(), .callback = std::move(callback)}, 0);
}

Task Scheduler::startAnimation(const Lifetime& owner, Millis time, std::function<void(double)> onProgress,
                               Callback onComplete) {
    // Built like a tween, but its own kind keeps it out of `actOnTweens` and out of both live
    // counts.
    return agenda_->start({.kind = Job::Kind::animation,
                           .owner = owner.watch(),
                           .callback = std::move(onComplete),
                           .period = toTicks(time),
                           .onProgress = std::move(onProgress)},
                          toTicks(time));
}

void Scheduler::pauseTweens() {
    actOnTweens(*agenda_, &Agenda::pause);
}

void Scheduler::resumeTweens() {
    actOnTweens(*agenda_, &Agenda::resume);
}

void Scheduler::cancelTweens() {
    actOnTweens(*agenda_, &Agenda::end);
}

std::optional<Millis> Scheduler::idleTime() const {
    std::optional<Millis> shortest;
    for (const auto& job : agenda_->jobs()) {
        // Jobs that are not running add nothing, so if none runs the result is empty rather than
        // 0.
        if (!job->isRunning()) {
            continue;
        }
        if (job->isMoving() || job->kind == Job::Kind::frameListener) {
            return 0;
        }
        const Millis wait = toMillis(job->due - agenda_->now());
        // The first wait is compared with itself. Waits of 500 and 120 give 120.
        shortest = std::min(wait, shortest.value_or(wait));
    }
    return shortest;
}

int Scheduler::liveTweens() const {
    return countLive(*agenda_, Job::Kind::tween);
}

int Scheduler::liveTimers() const {
    return countLive(*agenda_, Job::Kind::timer);
}

} // namespace platform
