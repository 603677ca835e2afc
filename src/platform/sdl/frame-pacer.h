#pragma once

#include "platform/scheduler.h"

#include <optional>

namespace platform {

// Decides when a window's frames begin and how much time each brings. Times are of the real clock.
class FramePacer {
public:
    explicit FramePacer(Millis now) : lastFrame_(now), nextFrame_(now) {}

    // When to wake unless input comes first, given how long the app has nothing to do.
    Millis planWaking(std::optional<Millis> idleTime);
    // Not even input brings a frame before this.
    Millis earliestFrame() const { return nextFrame_; }
    // The time that has passed for the app: all of a planned sleep, but only a little of a stall.
    Millis beginFrame(Millis now);

private:
    Millis lastFrame_;
    Millis nextFrame_;
    Millis plannedSleep_ = 0;
};

} // namespace platform
