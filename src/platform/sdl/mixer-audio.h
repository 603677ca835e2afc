#pragma once

#include "platform/channel-audio.h"
#include "platform/peak-limiter.h"
#include "platform/runtime.h"

#include <array>
#include <filesystem>
#include <memory>

namespace platform {

class Mixer;

// Plays through the sound card, and holds all sound while the app is suspended. One stream is heard at a
// time. Without a sound card it prints one console line and plays on silently.
//
// Sounds are kept in 16 bits, as their files hold them, and join the mix in floating point as they play.
// However many sounds pile up, what reaches the card stays under -1 dB from full scale, between the samples
// too: a limiter turns the loudest moments down, and leaves the rest alone.
class MixerAudio : public ChannelAudio {
public:
    MixerAudio(Runtime& runtime, std::filesystem::path resourceFolder, Console& console);
    ~MixerAudio() override;

    // Whether the card plays the channel's sound at present: it has not ended, and is neither paused nor
    // held.
    bool isHeard(int channel) const;
    // How much and how often the limiter has turned the sound down since the last reading.
    PeakLimiter::Reading takeLimiterReading();

private:
    struct MixerClip;

    std::shared_ptr<Clip> open(const std::filesystem::path& file, Loading loading) override;
    void started(int channel, const Clip& clip, int loops) override;
    void changed(int channel) override;
    void systemEvent(SystemEvent event);

    Runtime& runtime_;
    // Empty without a sound card.
    std::shared_ptr<Mixer> mixer_;
    std::array<Task, AUDIO_CHANNELS> fadeSteps_;
    bool isHeld_ = false;
    Lifetime lifetime_;
};

} // namespace platform
