#pragma once

#include "platform/geometry.h"
#include "platform/lifetime.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class DisplayObject;
class Agenda;
struct Job;

using Millis = double;
using Callback = std::function<void()>;

constexpr Millis FRAME_TIME = 1000.0 / 60;
constexpr int ENDLESS = 0;

enum class Easing { linear, inCirc, outCirc, outCubic, inOutSine };

// How far a motion has come, from 0 to 1, after the given part of its time.
double ease(Easing easing, double progress);

// Moves the given properties from the values they have when the delay ends.
struct Tween {
    Millis time = 0;
    Millis delay = 0;
    std::optional<Point> position;
    std::optional<double> xScale;
    std::optional<double> yScale;
    std::optional<double> alpha;
    std::optional<double> rotation;
    Easing easing = Easing::linear;
    Callback onComplete;
};

// A handle on a timer, a tween or a frame listener. On an empty or finished one every operation does
// nothing. Dropping the handle leaves the task running.
class Task {
public:
    Task() = default;
    explicit Task(const std::shared_ptr<Job>& job) : job_(job) {}

    void cancel() const;
    // Keeps the time left until the next call.
    void pause() const;
    void resume() const;
    // True while a call is still to come, paused or not; false from the start of the last call.
    bool isPending() const;

private:
    std::weak_ptr<Job> job_;
};

// The game's one clock. Timers and tween completions run in order of due time, ties in order of
// starting, and inside a callback `now` is its due time and every tween stands where that time puts it.
// A callback may start, cancel or remove anything, itself included.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    Millis now() const;
    // Runs all that falls due in the next `time`, then the frame listeners: one frame.
    void advance(Millis time);

    // Calls back after each `delay`, `calls` times (0 or less: until cancelled), while `owner` lives.
    Task startTimer(const Lifetime& owner, Millis delay, Callback callback, int calls = 1);
    // The tween dies with its target. Even one of no duration completes from `advance`, never from here.
    Task startTween(DisplayObject& target, Tween tween);
    // A frame listener counts as animating until it is paused or ended.
    Task onEveryFrame(const Lifetime& owner, Callback callback);
    // One of the platform's own transitions, which counts as neither tween nor timer. `onProgress` is told
    // the part of the time that has passed, and must start and remove nothing.
    Task startAnimation(const Lifetime& owner, Millis time, std::function<void(double)> onProgress,
                        Callback onComplete);

    // These reach the tweens that exist now, but never the platform's own transitions.
    void pauseTweens();
    void resumeTweens();
    void cancelTweens();

    // How long nothing will happen by itself: 0 while something animates, nothing when all is still.
    std::optional<Millis> idleTime() const;
    int liveTweens() const;
    int liveTimers() const;

private:
    std::unique_ptr<Agenda> agenda_;
};

} // namespace platform
