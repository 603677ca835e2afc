#include "platform/voices.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace platform {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

std::vector<std::uint32_t> bitsOf(const std::vector<float>& samples) {
    std::vector<std::uint32_t> bits;
    for (const float sample : samples) {
        bits.push_back(std::bit_cast<std::uint32_t>(sample));
    }
    return bits;
}

// What SDL itself makes of a 16-bit channel added into a floating-point mix.
std::vector<float> mixedBySdl(std::vector<float> stream, std::vector<std::int16_t> samples, int volume) {
    SDL_AudioCVT converter;
    EXPECT_EQ(SDL_BuildAudioCVT(&converter, AUDIO_S16SYS, 2, 44100, AUDIO_F32SYS, 2, 44100), 1);
    const int bytes = static_cast<int>(samples.size() * sizeof(std::int16_t));
    std::vector<Uint8> buffer(static_cast<std::size_t>(bytes * converter.len_mult));
    std::memcpy(buffer.data(), samples.data(), static_cast<std::size_t>(bytes));
    converter.buf = buffer.data();
    converter.len = bytes;
    EXPECT_EQ(SDL_ConvertAudio(&converter), 0);
    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(stream.data()), buffer.data(), AUDIO_F32SYS,
                       static_cast<Uint32>(converter.len_cvt), volume);
    return stream;
}

TEST(MixSamplesTest, AddsToTheBitAsTheMixerAddsItsChannels) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(std::numeric_limits<std::int16_t>::min(),
                                              std::numeric_limits<std::int16_t>::max());
    std::uniform_real_distribution<float> earlier(-3, 3);
    std::vector<std::int16_t> samples{-32768, 32767, 0, 1, -1};
    std::vector<float> stream{-0.0F, 0, 1e-30F, -2.5F, 8};
    while (samples.size() < 4096) {
        samples.push_back(static_cast<std::int16_t>(sample(random)));
        stream.push_back(earlier(random));
    }
    for (const int volume : {0, 1, 37, 64, 100, 127, FULL_VOLUME}) {
        std::vector<float> ours = stream;
        mixSamples(ours, samples, volume);
        EXPECT_THAT(bitsOf(ours), ElementsAreArray(bitsOf(mixedBySdl(stream, samples, volume))))
            << "at volume " << volume;
    }
}

class VoicesTest : public testing::Test {
protected:
    // Each sample an exact step of 1/32768, so that sums are plain to read.
    std::vector<double> mix(std::size_t count) {
        std::vector<float> stream(count);
        voices.mixInto(stream);
        std::vector<double> steps;
        for (const float value : stream) {
            steps.push_back(std::ldexp(value, 15));
        }
        return steps;
    }

    Voices voices;
    const std::shared_ptr<const Samples> sound = std::make_shared<Samples>(Samples{1, 2, 3, 4});
};

TEST_F(VoicesTest, RepeatsFollowOnWithinOneMixAndThenTheVoiceEnds) {
    voices.play(2, sound, 1);
    EXPECT_TRUE(voices.isHeard(2));
    EXPECT_THAT(mix(6), ElementsAre(1, 2, 3, 4, 1, 2));
    EXPECT_THAT(mix(4), ElementsAre(3, 4, 0, 0));
    EXPECT_FALSE(voices.isHeard(2));

    voices.play(3, sound, -1);
    for (int round = 0; round < 100; ++round) {
        mix(3);
    }
    EXPECT_THAT(mix(4), ElementsAre(1, 2, 3, 4));
}

TEST_F(VoicesTest, APauseHoldsTheVoiceWhereItWasAndSilenceStillPlaysOn) {
    voices.play(AUDIO_CHANNELS, sound, 0);
    EXPECT_THAT(mix(1), ElementsAre(1));
    voices.setPaused(AUDIO_CHANNELS, true);
    EXPECT_FALSE(voices.isHeard(AUDIO_CHANNELS));
    EXPECT_THAT(mix(2), ElementsAre(0, 0));
    voices.setPaused(AUDIO_CHANNELS, false);
    EXPECT_THAT(mix(1), ElementsAre(2));

    voices.setVolume(AUDIO_CHANNELS, 0);
    EXPECT_THAT(mix(1), ElementsAre(0));
    voices.setVolume(AUDIO_CHANNELS, FULL_VOLUME / 2);
    EXPECT_THAT(mix(2), ElementsAre(2, 0));
}

TEST_F(VoicesTest, ChannelsAddUpAndAStoppedOneLetsGoOfItsSound) {
    const std::weak_ptr<const Samples> watched = sound;
    auto louder = std::make_shared<Samples>(Samples{100, 100});
    voices.play(1, louder, 0);
    voices.play(AUDIO_CHANNELS, sound, 0);
    voices.play(AUDIO_CHANNELS + 1, sound, 0);
    voices.play(0, sound, 0);
    EXPECT_THAT(mix(3), ElementsAre(101, 102, 3));

    const std::weak_ptr<const Samples> replaced = louder;
    louder.reset();
    voices.play(1, sound, 0);
    EXPECT_TRUE(replaced.expired());
    voices.stop(1);
    voices.stop(AUDIO_CHANNELS);
    EXPECT_THAT(mix(4), ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(watched.use_count(), 1) << "held by the test alone";
}

} // namespace
} // namespace platform
