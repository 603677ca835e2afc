#pragma once

#include "platform/audio.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace platform {

// Interleaved 16-bit samples, at the rate and with the speakers of the stream that they are mixed into.
using Samples = std::vector<std::int16_t>;

// The loudest volume of a voice, at which its samples are added as they are.
constexpr int FULL_VOLUME = 128;

// Adds the samples, read as fractions of full scale, into the floating-point stream at a volume from 0 to
// FULL_VOLUME. The sum is the sound mixer's own for a channel of floating-point samples, to the bit.
void mixSamples(std::span<float> stream, std::span<const std::int16_t> samples, int volume);

// The sounds that play on the numbered channels, kept in 16 bits, which take half the memory of the stream's
// floating-point samples, and added into the stream as it is made, in the order of their channels.
//
// The game thread starts and changes the voices; `mixInto` runs on the audio thread, where it neither
// allocates nor frees. A call waits for no more than one mix.
class Voices {
public:
    // Repeats after the first play; -1 repeats until stopped. The volume and the pause stay as they were.
    void play(int channel, std::shared_ptr<const Samples> samples, int loops);
    void stop(int channel);
    void setVolume(int channel, int volume);
    void setPaused(int channel, bool isPaused);
    // Whether the channel still has samples to add, and adds them: neither ended nor paused.
    bool isHeard(int channel) const;

    void mixInto(std::span<float> stream);

private:
    struct Voice {
        std::span<const std::int16_t> samples;
        std::size_t position = 0;
        int loopsLeft = 0;
        int volume = FULL_VOLUME;
        bool isPaused = false;
    };

    static void mixVoice(Voice& voice, std::span<float> stream);
    // These take a channel number that is in range.
    Voice& at(int channel);
    const Voice& at(int channel) const;

    mutable std::mutex mutex_;
    std::array<Voice, AUDIO_CHANNELS> voices_;
    // What the voices read, let go of on the game thread only.
    std::array<std::shared_ptr<const Samples>, AUDIO_CHANNELS> held_;
};

} // namespace platform
