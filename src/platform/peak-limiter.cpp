#include "platform/peak-limiter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

float gainOf(double decibels) {
    return static_cast<float>(std::pow(10.0, decibels / 20));
}

// A tenth of a dB down.
constexpr float NOTICEABLE_GAIN = 0.98855F;

// A windowed sinc: the weight of the sample `distance` frames away in the value between two samples.
float sincWeight(double distance, int halfWidth) {
    if (std::abs(distance) >= halfWidth) {
        return 0;
    }
    const double window = 0.5 * (1 + std::cos(std::numbers::pi * distance / halfWidth));
    const double angle = std::numbers::pi * distance;
    return static_cast<float>(distance == 0 ? 1 : window * std::sin(angle) / angle);
}

} // namespace

PeakLimiter::PeakLimiter(Settings settings)
    : lookAhead_(
          std::max(1, static_cast<int>(std::lround(settings.lookAheadMs * settings.sampleRate / 1000)))),
      release_(1 - std::exp(-1000 / (settings.releaseMs * settings.sampleRate))),
      ceiling_(gainOf(settings.ceilingDb)) {
    assert(static_cast<std::size_t>(latencyFrames() + HALF_TAPS + 1) < RING_FRAMES);
    static_assert(std::atomic<float>::is_always_lock_free && std::atomic<std::uint32_t>::is_always_lock_free);
    // The value a fraction of a frame after a sample, from the samples around it.
    for (int phase = 1; phase < PHASES; ++phase) {
        const double offset = static_cast<double>(phase) / PHASES;
        for (int tap = 0; tap < 2 * HALF_TAPS; ++tap) {
            interpolator_[tap][phase - 1] = sincWeight(offset - (tap - HALF_TAPS + 1), HALF_TAPS);
        }
    }
    eased_.fill(UNITY);
    easedSum_ = lookAhead_ * UNITY;
}

void PeakLimiter::process(std::span<float> interleaved) {
    float lowest = 1;
    std::uint32_t reduced = 0;
    for (std::size_t at = 0; at + CHANNELS <= interleaved.size(); at += CHANNELS) {
        Frame samples{interleaved[at], interleaved[at + 1]};
        const float gain = processFrame(frames_++, samples);
        lowest = std::min(lowest, gain);
        reduced += gain < NOTICEABLE_GAIN ? 1 : 0;
        interleaved[at] = samples[0];
        interleaved[at + 1] = samples[1];
    }
    framesRead_.fetch_add(static_cast<std::uint32_t>(interleaved.size() / CHANNELS),
                          std::memory_order_relaxed);
    framesReduced_.fetch_add(reduced, std::memory_order_relaxed);
    float reported = lowestGain_.load(std::memory_order_relaxed);
    while (lowest < reported &&
           !lowestGain_.compare_exchange_weak(reported, lowest, std::memory_order_relaxed)) {
    }
}

PeakLimiter::Reading PeakLimiter::takeReading() {
    const float lowest = lowestGain_.exchange(1, std::memory_order_relaxed);
    const std::uint32_t read = framesRead_.exchange(0, std::memory_order_relaxed);
    const std::uint32_t reduced = framesReduced_.exchange(0, std::memory_order_relaxed);
    return {.largestReductionDb = lowest < 1 ? -20 * std::log10(static_cast<double>(lowest)) : 0,
            .reducedShare = read > 0 ? static_cast<double>(reduced) / static_cast<double>(read) : 0};
}

// Takes in one frame and gives back the one that is `latencyFrames()` older, limited. Each step works on
// the frame that it can see enough of: the peak detector on the one `HALF_TAPS` back, whose gain then
// eases in over the look-ahead.
float PeakLimiter::processFrame(std::uint64_t frame, Frame& samples) {
    input_[frame & RING_MASK] = samples;
    input_[(frame & RING_MASK) + RING_FRAMES] = samples;
    const std::uint64_t detected = frame - HALF_TAPS;
    const float level = levelAt(detected);
    const float needed = level > ceiling_ ? ceiling_ / level : 1;
    const float gain = easedGain(detected, heldGain(detected, needed));
    const Frame& delayed = input_[(detected - lookAhead_ + 1) & RING_MASK];
    samples = {delayed[0] * gain, delayed[1] * gain};
    return gain;
}

// The highest of the frame's samples and of the values on either side of it.
float PeakLimiter::levelAt(std::uint64_t frame) {
    const float after = peakAfter(frame);
    const Frame& samples = input_[frame & RING_MASK];
    const float level = std::max({std::abs(samples[0]), std::abs(samples[1]), peakBefore_, after});
    peakBefore_ = after;
    return level;
}

// The highest of the values between the frame and the next. All six sums, of both sides at three
// fractions of a frame, run side by side in registers.
float PeakLimiter::peakAfter(std::uint64_t frame) const {
    static_assert(PHASES == 4);
    const std::size_t first = (frame - HALF_TAPS + 1) & RING_MASK;
    float left0 = 0, left1 = 0, left2 = 0, right0 = 0, right1 = 0, right2 = 0;
    for (std::size_t tap = 0; tap < interpolator_.size(); ++tap) {
        const Weights& weights = interpolator_[tap];
        const auto [left, right] = input_[first + tap];
        left0 += weights[0] * left;
        left1 += weights[1] * left;
        left2 += weights[2] * left;
        right0 += weights[0] * right;
        right1 += weights[1] * right;
        right2 += weights[2] * right;
    }
    return std::max({std::abs(left0), std::abs(left1), std::abs(left2), std::abs(right0), std::abs(right1),
                     std::abs(right2)});
}

// The lowest gain that the look-ahead's frames up to this one need.
float PeakLimiter::heldGain(std::uint64_t frame, float needed) {
    while (floorsBack_ != floorsFront_ && floors_[(floorsBack_ - 1) & RING_MASK].gain >= needed) {
        --floorsBack_;
    }
    floors_[floorsBack_++ & RING_MASK] = {frame, needed};
    if (floors_[floorsFront_ & RING_MASK].frame + lookAhead_ <= frame) {
        ++floorsFront_;
    }
    return floors_[floorsFront_ & RING_MASK].gain;
}

// Falls at once and recovers slowly, then averages over the look-ahead: the average reaches each frame's
// held gain by the time that the frame is let out, since every gain that it averages is as low.
float PeakLimiter::easedGain(std::uint64_t frame, float held) {
    constexpr double SMALLEST_STEP = 1.0 / UNITY;
    if (held <= released_ || held - released_ < SMALLEST_STEP) {
        released_ = held;
    } else {
        released_ += (held - released_) * release_;
    }
    const auto eased = static_cast<std::int64_t>(released_ * UNITY);
    easedSum_ += eased - eased_[(frame - lookAhead_) & RING_MASK];
    eased_[frame & RING_MASK] = eased;
    return static_cast<float>(static_cast<double>(easedSum_) / static_cast<double>(lookAhead_ * UNITY));
}

} // namespace platform
