#include "platform/sdl/frame-pacer.h"

#include <algorithm>

namespace platform {

namespace {

// A signal that comes just before a sleep does not end it.
constexpr Millis LONGEST_SLEEP = 500;
// A frame that is later than this has met a stall.
constexpr Millis LONGEST_DELAY = 100;

} // namespace

Millis FramePacer::planWaking(std::optional<Millis> idleTime) {
    plannedSleep_ = std::min(idleTime.value_or(LONGEST_SLEEP), LONGEST_SLEEP);
    return lastFrame_ + plannedSleep_;
}

Millis FramePacer::beginFrame(Millis now) {
    const Millis passed = std::min(now - lastFrame_, plannedSleep_ + LONGEST_DELAY);
    // Sleeps end a little late; keeping the beat stops that from lowering the frame rate.
    const bool isOnBeat = now - nextFrame_ < FRAME_TIME / 2;
    nextFrame_ = (isOnBeat ? nextFrame_ : now) + FRAME_TIME;
    lastFrame_ = now;
    return passed;
}

} // namespace platform
