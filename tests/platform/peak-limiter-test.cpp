/*
 * Feeds synthetic stereo sound through a limiter and measures what comes out: the peak between
 * samples, the delay and the gain itself. A wave is a function of frame and side, which stereo()
 * turns into interleaved samples; limited() sends them through, and its result lies
 * latencyFrames() frames behind the input. The tests line up input and output by that shift, and
 * ask the limiter for its own account after the sound has passed.
 */
#include "platform/peak-limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

namespace platform {
namespace {

constexpr int RATE = 44100;
// truePeakDb() looks more closely than the limiter does, so the tests let its result lie up to
// half a decibel over the ceiling.
constexpr double CEILING_DB = -1.5;
constexpr double PROMISED_PEAK_DB = -1;

using Wave = std::function<double(int frame, int side)>;

double decibels(double amplitude) {
    return 20 * std::log10(amplitude);
}

int frames(double seconds) {
    return static_cast<int>(std::lround(seconds * RATE));
}

std::vector<float> stereo(int count, const Wave& wave) {
    std::vector<float> samples(2 * static_cast<std::size_t>(count));
    for (int frame = 0; frame < count; ++frame) {
        for (int side = 0; side < 2; ++side) {
            samples[2 * frame + side] = static_cast<float>(wave(frame, side));
        }
    }
    return samples;
}

double sine(int frame, double hz, double phase = 0) {
    return std::sin(2 * std::numbers::pi * hz * frame / RATE + phase);
}

// A quiet tone, then the burst, then the tone again.
Wave burst(double seconds, Wave loud) {
    // Captured by value, because the returned wave is called after burst() has ended. With seconds
    // = 0.1 the loud part covers frames 4410 to 8819.
    return [=](int frame, int side) {
        const bool isLoud = frame >= frames(0.1) && frame < frames(0.1 + seconds);
        return isLoud ? loud(frame, side) : 0.1 * sine(frame, 330);
    };
}

// Through the limiter in pieces of changing sizes, as the sound card asks for them; padded with silence so
// that the delayed end comes out.
std::vector<float> limited(std::vector<float> samples, PeakLimiter& limiter) {
    samples.resize(samples.size() + 2 * static_cast<std::size_t>(limiter.latencyFrames()));
    std::minstd_rand sizes(3);
    for (std::size_t at = 0; at < samples.size();) {
        // A piece holds 1 to 1500 whole frames, hence the factor of 2: an odd size would swap the
        // sides in the piece after it. The min cuts the last piece to what is left, which is even
        // too.
        const std::size_t size = std::min(samples.size() - at, 2 * (1 + sizes() % 1500));
        limiter.process(std::span(samples).subspan(at, size));
        at += size;
    }
    return samples;
}

// The highest value of the smooth signal through the samples of one side, found far more finely and with
// a longer filter than the limiter's own.
double truePeakDb(const std::vector<float>& samples) {
    constexpr int STEPS = 8;
    constexpr int REACH = 48;
    const int count = static_cast<int>(samples.size() / 2);
    double peak = 0;
    for (int side = 0; side < 2; ++side) {
        for (int frame = 0; frame < count; ++frame) {
            for (int step = 0; step < STEPS; ++step) {
                double value = 0;
                // Sums up to 96 samples around the point, weighted by a sinc under a cosine window
                // that falls to zero about 48 frames away. Near the ends the range is cut, as if
                // silence lay beyond.
                for (int tap = std::max(0, frame - REACH); tap < std::min(count, frame + REACH); ++tap) {
                    const double distance = frame + static_cast<double>(step) / STEPS - tap;
                    const double window = 0.5 * (1 + std::cos(std::numbers::pi * distance / REACH));
                    const double angle = std::numbers::pi * distance;
                    // At a distance of 0 the quotient would be 0 / 0, where its limit is 1. At
                    // other whole distances the sine is all but zero, so step 0 gives back the
                    // sample itself.
                    value += samples[2 * tap + side] * (distance == 0 ? 1 : window * std::sin(angle) / angle);
                }
                peak = std::max(peak, std::abs(value));
            }
        }
    }
    return decibels(peak);
}

TEST(PeakLimiter, KeepsBurstsFarOverFullScaleUnderTheCeilingBetweenTheSamplesToo) {
    std::mt19937 chance(7);
    std::normal_distribution<double> noise;
    const struct {
        const char* what;
        Wave loud;
    } bursts[] = {
        // Its samples miss its crests by 3 dB.
        {"a quarter of the rate, between the samples",
         [](int f, int) { return 10 * sine(f, RATE / 4.0, 0.25 * std::numbers::pi); }},
        {"near the top of the band", [](int f, int s) { return 4 * sine(f, 19'000, s); }},
        {"loud noise", [&](int, int) { return 6 * noise(chance); }},
        {"clicks", [](int f, int s) { return f % 441 == s ? 16.0 : 0.0; }},
        {"a square wave", [](int f, int) { return sine(f, 1000) > 0 ? 3.0 : -3.0; }},
        {"a low tone that starts at full strength", [](int f, int) { return 20 * sine(f, 55); }},
    };
    for (const auto& [what, loud] : bursts) {
        PeakLimiter limiter({.sampleRate = RATE, .ceilingDb = CEILING_DB});
        const std::vector<float> output = limited(stereo(frames(0.25), burst(0.1, loud)), limiter);
        const double peak = truePeakDb(output);
        EXPECT_LT(peak, PROMISED_PEAK_DB) << what;
        // Muting the sound would keep it under the ceiling as well, so the peak must also stay
        // above -2.5 dB.
        EXPECT_GT(peak, CEILING_DB - 1) << what << ": limited more than needed";
        // The smallest burst, the square wave at 3, is already 9.5 dB over full scale.
        EXPECT_GT(limiter.takeReading().largestReductionDb, 6) << what;
    }
}

TEST(PeakLimiter, PassesQuietSoundUnchangedAfterItsLatency) {
    PeakLimiter limiter({.sampleRate = RATE});
    // Up to 0.8, just under the ceiling, between the samples too.
    const std::vector<float> input = stereo(
        frames(0.5), [](int f, int s) { return 0.5 * sine(f, 440 + 300 * s) + 0.3 * sine(f, 5000, s); });
    const std::vector<float> output = limited(input, limiter);
    const auto delay = 2 * static_cast<std::ptrdiff_t>(limiter.latencyFrames());
    EXPECT_TRUE(
        std::all_of(output.begin(), output.begin() + delay, [](float sample) { return sample == 0; }));
    // Exact equality: a gain of 1 must leave each float as it was, without rounding.
    EXPECT_TRUE(std::equal(input.begin(), input.end(), output.begin() + delay));
    const PeakLimiter::Reading reading = limiter.takeReading();
    EXPECT_EQ(reading.largestReductionDb, 0);
    EXPECT_EQ(reading.reducedShare, 0);
}

// A steady level makes the gain visible: it is the output over the input.
TEST(PeakLimiter, EasesDownBeforeAPeakAndBackToUnityAfterIt) {
    constexpr double STEADY = 0.25;
    constexpr double PEAK = 4;
    PeakLimiter limiter({.sampleRate = RATE, .ceilingDb = CEILING_DB, .lookAheadMs = 5, .releaseMs = 200});
    const auto level = [](int frame, int /*side*/) {
        return frame >= frames(0.1) && frame < frames(0.12) ? PEAK : STEADY;
    };
    const std::vector<float> output = limited(stereo(frames(6), level), limiter);
    std::vector<double> gains;
    for (int frame = 0; frame < frames(6); ++frame) {
        // limited() pads the end by the latency, so this index stays in range up to the last
        // frame.
        gains.push_back(output[2 * (frame + limiter.latencyFrames())] / level(frame, 0));
    }
    const PeakLimiter::Reading reading = limiter.takeReading();
    // 4 is 12.04 dB and the ceiling lies 1.5 dB below full scale, so the reduction must exceed
    // 13.54 dB.
    EXPECT_GT(reading.largestReductionDb, decibels(PEAK) - CEILING_DB);
    EXPECT_GT(reading.reducedShare, 0);
    EXPECT_LT(reading.reducedShare, 0.5);
    // Taking a reading starts a new one, so the second reports no reduction.
    EXPECT_EQ(limiter.takeReading().largestReductionDb, 0);

    double largestStep = 0;
    for (std::size_t frame = 1; frame < gains.size(); ++frame) {
        largestStep = std::max(largestStep, std::abs(gains[frame] - gains[frame - 1]));
    }
    // Even a fall from 1 to 0, spread evenly over the 5 ms of look-ahead or about 220 frames,
    // would change the gain by no more than this per frame.
    EXPECT_LE(largestStep, 1.0 / frames(0.005) + 1e-6) << "the gain must glide, not jump";
    EXPECT_LT(gains[frames(0.1) - frames(0.005)], 1) << "it begins to ease down before the peak";
    const auto afterPeak = gains.begin() + frames(0.12 + 0.005);
    EXPECT_TRUE(std::is_sorted(afterPeak, gains.end())) << "it recovers without wobbling";
    EXPECT_LT(gains[frames(0.12 + 0.05)], 0.6) << "it recovers slowly";
    EXPECT_GT(gains[frames(0.12 + 1)], 0.99);
    // The recovery must reach unity itself, not just approach it; dividing by 0.25 adds no
    // rounding.
    EXPECT_TRUE(std::all_of(gains.end() - frames(0.5), gains.end(), [](double gain) { return gain == 1; }));
}

} // namespace
} // namespace platform
