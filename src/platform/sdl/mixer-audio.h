#pragma once

#include "platform/channel-audio.h"
#include "platform/runtime.h"

#include <array>
#include <filesystem>
#include <memory>

namespace platform {

class Mixer;

// Plays through the sound card, and holds all sound while the app is suspended. One stream is heard at a
// time. Without a sound card it prints one console line and plays on silently.
class MixerAudio : public ChannelAudio {
public:
    MixerAudio(Runtime& runtime, std::filesystem::path resourceFolder, Console& console);
    ~MixerAudio() override;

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
