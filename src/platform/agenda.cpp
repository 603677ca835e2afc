#include "platform/agenda.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// About thirty years: as good as never, yet far from overflowing.
constexpr Millis LONGEST_TIME = 1e12;
// Callbacks that keep starting each other without delay are pushed on in time rather than hang the frame.
constexpr int MAX_CALLS_PER_INSTANT = 10'000;

} // namespace

Ticks toTicks(Millis time) {
    return time > 0 ? std::llround(std::min(time, LONGEST_TIME) * TICKS_PER_MILLI) : 0;
}

Millis toMillis(Ticks ticks) {
    return static_cast<Millis>(ticks) / TICKS_PER_MILLI;
}

Agenda::~Agenda() {
    // What a callback holds may cancel a task as it is destroyed.
    for (const auto& job : jobs_) {
        job->state = Job::State::ended;
    }
}

Task Agenda::start(Job job, Ticks delay) {
    job.agenda = this;
    job.order = started_++;
    const auto& added = jobs_.emplace_back(std::make_shared<Job>(std::move(job)));
    enqueue(*added, callsThisInstant_ < MAX_CALLS_PER_INSTANT ? delay : std::max(delay, TICKS_PER_MILLI));
    return Task(added);
}

void Agenda::end(Job& job) {
    if (job.state == Job::State::active) {
        dequeue(job);
    }
    job.state = Job::State::ended;
}

void Agenda::pause(Job& job) {
    if (job.state == Job::State::active) {
        dequeue(job);
        job.leftAtPause = job.due - now_;
        job.state = Job::State::paused;
    }
}

void Agenda::resume(Job& job) {
    if (job.state == Job::State::paused) {
        job.state = Job::State::active;
        enqueue(job, job.leftAtPause);
    }
}

void Agenda::advance(Ticks time) {
    runUntil(now_ + time);
    settleMotions();
    callFrameListeners();
    sweep();
}

void Agenda::enqueue(Job& job, Ticks delay) {
    if (job.kind != Job::Kind::frameListener) {
        job.due = now_ + delay;
        queue_.emplace(std::pair(job.due, job.order), &job);
    }
}

void Agenda::dequeue(const Job& job) {
    queue_.erase({job.due, job.order});
}

void Agenda::runUntil(Ticks time) {
    while (!queue_.empty() && queue_.begin()->second->due <= time) {
        Job& job = *queue_.begin()->second;
        queue_.erase(queue_.begin());
        callsThisInstant_ = job.due == now_ ? callsThisInstant_ + 1 : 0;
        now_ = job.due;
        run(job);
    }
    now_ = time;
    callsThisInstant_ = 0;
}

void Agenda::run(Job& job) {
    if (!job.isLive()) {
        job.state = Job::State::ended;
        return;
    }
    if (job.onBegin) {
        beginMotion(job);
        return;
    }
    if (job.callsLeft > 0 && --job.callsLeft == 0) {
        job.state = Job::State::ended;
    } else {
        enqueue(job, job.period);
    }
    if (job.onProgress) {
        job.onProgress(1);
    }
    if (job.callback) {
        settleMotions();
        job.callback();
    }
}

void Agenda::beginMotion(Job& job) {
    settleMotions();
    std::exchange(job.onBegin, nullptr)();
    enqueue(job, job.period);
}

// In order of starting, so that of two tweens of one property the later one shows.
void Agenda::settleMotions() {
    if (std::exchange(settledAt_, now_) == now_) {
        return;
    }
    for (const auto& job : jobs_) {
        if (job->isMoving() && job->period > 0) {
            const Ticks passed = std::max<Ticks>(0, job->period - (job->due - now_));
            job->onProgress(static_cast<double>(passed) / static_cast<double>(job->period));
        }
    }
}

// By index, because a listener may start jobs. One that it adds is first called in the next frame.
void Agenda::callFrameListeners() {
    const std::size_t count = jobs_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Job& job = *jobs_[i];
        if (job.kind == Job::Kind::frameListener && job.isRunning() && job.callback) {
            job.callback();
        }
    }
}

void Agenda::sweep() {
    // Released only when the list is whole again: what a callback holds may start a job as it is destroyed.
    std::vector<std::shared_ptr<Job>> dead;
    for (auto& job : jobs_) {
        if (!job->isLive()) {
            end(*job);
            dead.push_back(std::move(job));
        }
    }
    if (!dead.empty()) {
        std::erase(jobs_, nullptr);
    }
}

} // namespace platform
