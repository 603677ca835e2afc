/*
 * Runs two kinds of audio over real sound files: SilentAudio, which keeps time by the scheduler,
 * and MixerAudio, which plays through SDL_mixer. The runtime's clock moves only when a test
 * advances it, so fades and lengths can be checked at chosen moments, while SDL's own audio thread
 * runs in real time. Environment variables choose the SDL driver and must be set before a
 * MixerAudio is made, since that opens the device.
 */
#include "platform/sdl/mixer-audio.h"
#include "platform/silent-audio.h"

#include "platform/sdl/fixtures.h"
#include "support/fake-graphics.h"
#include "support/temp-folder.h"

#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace quorble::test {
namespace {

using namespace platform;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class AudioTest : public testing::Test {
protected:
    const std::filesystem::path sounds = QUORBLE_SOURCE_DIR "/assets/audio";
    // SDL's dummy driver takes the sound and plays it nowhere, so no sound card is needed.
    const ScopedVariable driver{"SDL_AUDIODRIVER", "dummy"};
    std::ostringstream log;
    Console console{log};
    FakeGraphics graphics;
    Runtime runtime{smallViewport(), graphics};
};

TEST_F(AudioTest, AChannelIsBusyForAsLongAsItsSoundDecodesTo) {
    // Keeps the mixer open, without which Mix_QuerySpec() and Mix_LoadWAV() below would fail.
    const MixerAudio soundCard(runtime, sounds, console);
    SilentAudio audio(runtime.scheduler(), sounds, console);
    int rate = 0;
    int speakers = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &speakers));
    // Mix_LoadWAV() converts to the device's format, so the size of a chunk divided by this is its
    // length. At 44100 Hz, two speakers and 32 bits it would be 352.8 bytes.
    const double bytesPerMillisecond = rate / 1000.0 * speakers * SDL_AUDIO_BITSIZE(format) / 8;
    for (const char* file : {"game-over.wav", "game-over.ogg"}) {
        Mix_Chunk* decoded = Mix_LoadWAV((sounds / file).c_str());
        ASSERT_TRUE(decoded);
        const Millis length = decoded->alen / bytesPerMillisecond;
        Mix_FreeChunk(decoded);

        // One loop means the sound is heard twice. The 10 seconds of pause after the first round
        // must not count: 2 ms before the second round ends the channel is still busy, and 2 ms
        // after it is free.
        audio.play(audio.loadSound(file), {.channel = 2, .loops = 1});
        runtime.advance(length);
        audio.pause(2);
        runtime.advance(10'000);
        audio.resume(2);
        runtime.advance(length - 2);
        EXPECT_EQ(audio.playing(2), "game-over") << file;
        runtime.advance(4);
        EXPECT_FALSE(audio.isChannelPlaying(2)) << file;
    }
    EXPECT_THAT(audio.takeStarted(), ElementsAre("game-over", "game-over"));
    EXPECT_THAT(audio.takeStarted(), ElementsAre());
}

TEST_F(AudioTest, SoundsTakeFreeChannelsBeyondTheReservedOnes) {
    SilentAudio audio(runtime.scheduler(), sounds, console);
    const SoundPtr zap = audio.loadSound("zap.wav");
    audio.reserveChannels(3);
    for (int channel = 4; channel <= AUDIO_CHANNELS; ++channel) {
        EXPECT_EQ(audio.play(zap, {}), channel);
    }
    EXPECT_FALSE(audio.play(zap, {}));
    audio.stop(9);
    // A sound that failed to load must not take channel 9, which was just freed and goes to the
    // next sound.
    EXPECT_FALSE(audio.play(audio.loadSound("absent.wav"), {}));
    EXPECT_THAT(log.str(), HasSubstr("absent.wav"));
    EXPECT_EQ(audio.play(zap, {}), 9);
    EXPECT_FALSE(audio.play(zap, {.channel = AUDIO_CHANNELS + 1}));
}

TEST_F(AudioTest, MusicFadesByOurClockAndThenLeavesItAlone) {
    MixerAudio audio(runtime, sounds, console);
    const SoundPtr music = audio.loadStream("menu.ogg");
    audio.setVolume(1, 0.5);
    audio.play(music, {.channel = 1, .loops = -1, .fadeIn = 1000});
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    runtime.advance(500);
    // Halfway through the fade, half of the channel's volume of 0.5: 128 / 4 = 32.
    EXPECT_NEAR(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4, 2);

    audio.fadeOut(1, 1000);
    runtime.advance(500);
    // The fade-out sets off from the level reached, a quarter, and halves it in half its time: 16
    // of 128.
    EXPECT_NEAR(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 8, 2);

    // A new track is not ended by the fade of the last.
    audio.play(audio.loadStream("track1.mp3"), {.channel = 1, .loops = -1, .fadeIn = 100});
    // Runs past the 500 ms that were left of the old fade.
    runtime.advance(1000);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(runtime.scheduler().liveTimers(), 0);

    audio.fadeOut(1, 110);
    runtime.advance(200);
    EXPECT_FALSE(Mix_PlayingMusic());
    // The fade scales the sound but leaves the channel's own volume as it was set.
    EXPECT_EQ(audio.volume(1), 0.5);
}

TEST_F(AudioTest, ASuspensionHoldsAllSoundAndKeepsAPause) {
    // Declared before the audio and thus destroyed after it: releasing a stream must work once the
    // audio is gone.
    SoundPtr outlivesTheAudio;
    MixerAudio audio(runtime, sounds, console);
    outlivesTheAudio = audio.loadStream("menu.ogg");
    audio.play(outlivesTheAudio, {.channel = 1, .loops = -1});
    audio.play(audio.loadSound("zap.ogg"), {.channel = 2, .loops = -1});
    audio.play(audio.loadSound("zap.wav"), {.channel = AUDIO_CHANNELS, .loops = -1});
    audio.pause(2);

    const auto heard = [&audio] {
        std::vector<int> channels;
        for (int channel = 1; channel <= AUDIO_CHANNELS; ++channel) {
            if (audio.isHeard(channel)) {
                channels.push_back(channel);
            }
        }
        return channels;
    };
    EXPECT_THAT(heard(), ElementsAre(1, AUDIO_CHANNELS));
    runtime.systemEvent(SystemEvent::suspend);
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_THAT(heard(), ElementsAre());
    runtime.systemEvent(SystemEvent::resume);
    EXPECT_FALSE(Mix_PausedMusic());
    // Channel 2 was paused by the test itself, so the system's resume must not start it.
    EXPECT_THAT(heard(), ElementsAre(1, AUDIO_CHANNELS));
}

// As in a page that fetches the music and most effects while the menu already plays.
TEST_F(AudioTest, SoundsWhoseFilesComeLateAreHeardFromWhenTheyCome) {
    const TempFolder folder;
    std::filesystem::copy_file(sounds / "track1.ogg", folder.path() / "track1.ogg");
    MixerAudio audio(runtime, folder.path(), console);
    // Files for which this answers true are awaited without a complaint; absent.ogg is not among
    // them and fails at once.
    audio.expectLateFiles([&folder](const std::filesystem::path& file) {
        return file == folder.path() / "menu.ogg" || file == folder.path() / "zap.ogg";
    });
    const SoundPtr music = audio.loadStream("menu.ogg");
    const SoundPtr zap = audio.loadSound("zap.ogg");
    EXPECT_FALSE(audio.loadSound("absent.ogg"));
    EXPECT_THAT(log.str(), Not(HasSubstr("menu.ogg")));

    audio.play(audio.loadStream("track1.ogg"), {.channel = 1, .loops = -1});
    audio.setVolume(1, 0.5);
    audio.play(music, {.channel = 1, .loops = -1, .fadeIn = 1000});
    EXPECT_FALSE(Mix_PlayingMusic()) << "the music that played before is over";
    // An effect whose file has not come is dropped, while the music above holds its channel and
    // waits.
    EXPECT_FALSE(audio.play(zap, {}));
    runtime.advance(5000);
    EXPECT_TRUE(audio.isChannelPlaying(1));
    EXPECT_FALSE(audio.isHeard(1));
    audio.pause(1);
    EXPECT_THAT(audio.takeStarted(), ElementsAre("track1"));

    for (const char* file : {"menu.ogg", "zap.ogg"}) {
        std::filesystem::copy_file(sounds / file, folder.path() / file);
        // Called once the copy is complete, because the waiting sound may be loaded from the file
        // right away.
        audio.arrived(folder.path() / file);
    }
    EXPECT_FALSE(audio.isHeard(1)) << "still paused";
    audio.resume(1);
    EXPECT_TRUE(audio.isHeard(1));
    EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "the fade-in starts with the music";
    runtime.advance(500);
    EXPECT_NEAR(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4, 2);
    EXPECT_TRUE(audio.play(zap, {}));
    EXPECT_THAT(audio.takeStarted(), ElementsAre("menu", "zap"));
}

// What the card is given, written to a file far faster than it plays.
TEST_F(AudioTest, EverySoundAtOnceOverTheMusicStaysUnderTheCeiling) {
    const TempFolder folder;
    const std::filesystem::path recording = folder.path() / "output.raw";
    std::vector<float> samples;
    {
        // These replace the fixture's driver within this block. The audio is declared after them
        // and goes first, so the recording is closed before it is read below.
        const ScopedVariable disk("SDL_AUDIODRIVER", "disk");
        const ScopedVariable file("SDL_DISKAUDIOFILE", recording.c_str());
        const ScopedVariable fast("SDL_DISKAUDIODELAY", "1");
        MixerAudio audio(runtime, sounds, console);
        audio.play(audio.loadStream("track1.mp3"), {.channel = 1});
        const SoundPtr blast = audio.loadSound("board-blast.wav");
        // Fills the free channels until play() finds none left.
        while (audio.play(blast, {})) {
        }
        // Real time, because SDL's thread writes the file independently of the runtime's clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_GT(audio.takeLimiterReading().largestReductionDb, 12);
    }
    std::ifstream in(recording, std::ios::binary);
    for (float sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
        samples.push_back(std::abs(sample));
    }
    ASSERT_GT(samples.size(), 44'100U);
    // The lower bound rules out a recording of silence; the upper one is -1.5 dB as an amplitude,
    // about 0.841.
    EXPECT_GT(*std::ranges::max_element(samples), 0.5);
    EXPECT_LT(*std::ranges::max_element(samples), std::pow(10, -1.5 / 20) + 1e-6);
}

TEST_F(AudioTest, WithoutASoundCardItSaysSoOnceAndPlaysOn) {
    const ScopedVariable noCard("SDL_AUDIODRIVER", "no-such-driver");
    MixerAudio audio(runtime, sounds, console);
    // With no channel given, the stream still gets 1 and the effect 2, and the single line in the
    // log stands for both.
    EXPECT_EQ(audio.play(audio.loadStream("menu.ogg"), {.fadeIn = 100}), 1);
    EXPECT_EQ(audio.play(audio.loadSound("zap.ogg"), {}), 2);
    EXPECT_EQ(std::ranges::count(log.str(), '\n'), 1);
}

} // namespace
} // namespace quorble::test
