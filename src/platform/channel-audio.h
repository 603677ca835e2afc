#pragma once

#include "platform/audio.h"
#include "platform/console.h"
#include "platform/scheduler.h"

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The channels of an audio system: which are free, paused or fading, all by the game's clock, so that the
// game meets the same channels with a sound card as without. A subclass makes them heard.
class ChannelAudio : public Audio {
public:
    SoundPtr loadSound(const std::string& path) final { return load(path, Loading::whole); }
    SoundPtr loadStream(const std::string& path) final { return load(path, Loading::streamed); }
    std::optional<int> play(const SoundPtr& sound, PlayOptions options) final;
    void reserveChannels(int count) final { reserved_ = count; }
    void setVolume(int channel, double volume) final;
    bool isChannelPlaying(int channel) const final;
    void fadeOut(int channel, Millis time) final;
    void stop(int channel) final;
    void pause(int channel) final;
    void resume(int channel) final;

    // The channel's setting, which fades leave alone.
    double volume(int channel) const;
    // The setting times any fade; 0 on a free channel.
    double loudness(int channel) const;
    // The base name, without extension, of the file that the channel plays.
    std::optional<std::string> playing(int channel) const;
    // The base names of what was started since the last call. Only the latest few thousand are kept.
    std::vector<std::string> takeStarted();

    // Where files may still be on their way when the game asks for them, as in a page that fetches them while
    // the game plays, `isComing` tells which. A sound whose file is coming loads all the same. Played before
    // its file is in, an effect is not heard, and a stream plays silently until the file comes: then it is
    // heard from its start, with its fade-in.
    void expectLateFiles(std::function<bool(const std::filesystem::path& file)> isComing);
    // A file of the resource folder that was on its way is in.
    void arrived(const std::filesystem::path& file);

protected:
    enum class Loading { whole, streamed };

    struct Clip : Sound {
        std::string name;
        Millis length = 0;
    };

    // Stands for the clip that its file makes once it has come.
    struct ComingClip : Clip {
        std::filesystem::path file;
        Loading loading = Loading::whole;
        // Empty until the file is in, and where it holds no sound.
        mutable std::shared_ptr<const Clip> opened;
    };

    ChannelAudio(Scheduler& scheduler, std::filesystem::path resourceFolder, Console& console);

    // Readies a file that exists for playing; an empty pointer when it holds no sound.
    virtual std::shared_ptr<Clip> open(const std::filesystem::path& file, Loading loading);
    // The channel has begun to play the clip, in place of any other. A clip whose file is still coming is
    // silence.
    virtual void started(int channel, const Clip& clip, int loops) = 0;
    // The channel was stopped, paused, resumed, told to fade or given another volume.
    virtual void changed(int /*channel*/) {}

    bool isPaused(int channel) const;
    bool isFading(int channel) const;

private:
    // The times of a fade and of a playback count from the playback's start, and stand still in a pause.
    struct Fade {
        Millis start = 0;
        Millis time = 0;
        double from = 1;
        double to = 1;

        double levelAt(Millis played) const;
    };

    struct Playback {
        std::shared_ptr<const Clip> clip;
        Millis startedAt = 0;
        std::optional<Millis> pausedAt;
        Millis end = 0;
        Fade fade;
        // As it was asked for, so that a stream whose file comes late starts as it would have.
        int loops = 0;
        Millis fadeIn = 0;
    };

    struct Channel {
        double volume = 1;
        Playback playback;
    };

    SoundPtr load(const std::string& path, Loading loading);
    std::shared_ptr<Clip> readied(const std::filesystem::path& file, Loading loading);
    // What plays in place of the clip: the one that its file made, once a coming file is in.
    static std::shared_ptr<const Clip> heard(std::shared_ptr<const Clip> clip);
    void begin(int channel, std::shared_ptr<const Clip> clip, PlayOptions options,
               std::optional<Millis> pausedAt);
    std::optional<int> freeChannel() const;
    Millis played(const Playback& playback) const;
    // These take a channel number that is in range.
    Channel& at(int channel);
    const Channel& at(int channel) const;

    Scheduler& scheduler_;
    std::filesystem::path resourceFolder_;
    Console& console_;
    std::array<Channel, AUDIO_CHANNELS> channels_;
    int reserved_ = 0;
    std::deque<std::string> started_;
    std::function<bool(const std::filesystem::path&)> isComing_;
    std::vector<std::weak_ptr<const ComingClip>> coming_;
};

} // namespace platform
