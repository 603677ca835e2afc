#pragma once

#include "platform/scheduler.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

constexpr int AUDIO_CHANNELS = 32;

// A sound loaded whole, or an open stream. It is released with its last holder; a channel holds what it
// plays.
class Sound {
public:
    virtual ~Sound() = default;
};
using SoundPtr = std::shared_ptr<const Sound>;

struct PlayOptions {
    // Without one, the first free channel that is not reserved.
    std::optional<int> channel;
    // Repeats after the first play; -1 repeats until stopped.
    int loops = 0;
    Millis fadeIn = 0;
};

// Channels are numbered from 1 to AUDIO_CHANNELS. No call blocks.
class Audio {
public:
    virtual ~Audio() = default;

    // Paths are in the resource folder. A missing file gives a console line and an empty pointer.
    virtual SoundPtr loadSound(const std::string& path) = 0;
    virtual SoundPtr loadStream(const std::string& path) = 0;
    // The channel it plays on; nothing for an empty pointer or when no channel is free. On a given channel
    // it takes the place of whatever plays or fades there.
    virtual std::optional<int> play(const SoundPtr& sound, PlayOptions options) = 0;
    // Reserves the channels from 1 to `count`.
    virtual void reserveChannels(int count) = 0;
    virtual void setVolume(int channel, double volume) = 0;
    virtual bool isChannelPlaying(int channel) const = 0;
    // Stops the channel when the fade has ended; its volume setting stays.
    virtual void fadeOut(int channel, Millis time) = 0;
    virtual void stop(int channel) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
};

} // namespace platform
