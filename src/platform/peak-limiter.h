#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace platform {

// Keeps interleaved stereo samples under a ceiling, between the samples too, so that what the sound card
// makes of them never clips. It looks ahead: the level eases down over the look-ahead before a peak and
// climbs back slowly after it, the same on both sides, so that only the loudest moments are touched and
// nothing pumps. Below the ceiling the sound passes unchanged, only later by `latencyFrames()`.
//
// `process` neither allocates nor locks, so it may run on the audio thread; the meter that it keeps is made
// of atomics, which any thread may read.
class PeakLimiter {
public:
    struct Settings {
        int sampleRate = 44100;
        // Of the peaks between the samples, which the detector finds to within a fraction of a dB.
        double ceilingDb = -1.5;
        double lookAheadMs = 5;
        // The time in which a reduction recovers by two thirds of its depth.
        double releaseMs = 200;
    };

    explicit PeakLimiter(Settings settings);

    // Limits whole frames in place.
    void process(std::span<float> interleaved);

    // Since the last reading, of at most a day.
    struct Reading {
        // In dB; 0 if the sound was left alone.
        double largestReductionDb = 0;
        // Of the frames processed, those turned down by more than a tenth of a dB.
        double reducedShare = 0;
    };

    Reading takeReading();
    int latencyFrames() const { return HALF_TAPS + lookAhead_ - 1; }

private:
    // Of the filter that finds the peaks between the samples.
    static constexpr int HALF_TAPS = 16;
    static constexpr int PHASES = 4;
    static constexpr int CHANNELS = 2;
    static constexpr std::size_t RING_FRAMES = 1024;
    static constexpr std::size_t RING_MASK = RING_FRAMES - 1;
    // The eased gain is summed in fixed point, so that the sum never drifts and unity stays exact.
    static constexpr std::int64_t UNITY = std::int64_t{1} << 30;

    using Frame = std::array<float, CHANNELS>;
    // The weight of one sample in the values between two samples, one for each fraction of a frame.
    using Weights = std::array<float, PHASES - 1>;

    struct Floor {
        std::uint64_t frame;
        float gain;
    };

    float processFrame(std::uint64_t frame, Frame& samples);
    float levelAt(std::uint64_t frame);
    float peakAfter(std::uint64_t frame) const;
    float heldGain(std::uint64_t frame, float needed);
    float easedGain(std::uint64_t frame, float held);

    const int lookAhead_;
    const double release_;
    std::array<Weights, 2 * HALF_TAPS> interpolator_{};
    const float ceiling_;
    std::atomic<float> lowestGain_ = 1;
    std::atomic<std::uint32_t> framesRead_ = 0;
    std::atomic<std::uint32_t> framesReduced_ = 0;

    // Counted from the length of the ring, so that the frames before the first are silent ones.
    std::uint64_t frames_ = RING_FRAMES;
    // Each frame twice, a ring apart, so that the frames round any one lie in a row.
    std::array<Frame, 2 * RING_FRAMES> input_{};
    float peakBefore_ = 0;
    // The lowest needed gains of the look-ahead, rising from front to back.
    std::array<Floor, RING_FRAMES> floors_{};
    std::uint64_t floorsFront_ = 0;
    std::uint64_t floorsBack_ = 0;
    double released_ = 1;
    std::array<std::int64_t, RING_FRAMES> eased_{};
    std::int64_t easedSum_ = 0;
};

} // namespace platform
