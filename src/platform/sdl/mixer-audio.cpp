#include "platform/sdl/mixer-audio.h"

#include "platform/peak-limiter.h"
#include "platform/sdl/handles.h"

#include <SDL_mixer.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace platform {

namespace {

constexpr int SAMPLES_PER_SECOND = 44100;
constexpr int SPEAKERS = 2;
constexpr int BUFFER_SAMPLES = 1024;
// The mixer's own fades block the next call on the stream, so we step the volume, about once a buffer.
constexpr Millis FADE_STEP = 25;

} // namespace

// The open sound card. Channels are numbered from 1; the one stream stands in for the channel it plays on.
//
// The mixer adds its channels up in floating point, where a sum over full scale is kept whole, and the
// limiter then brings the loudest moments under the ceiling on the mixer's own thread.
class Mixer {
public:
    Mixer() : audio_(SDL_INIT_AUDIO), isOpen_(audio_.isReady() && openDevice()) {
        if (isOpen_) {
            Mix_SetPostMix(&Mixer::limit, &limiter_);
        }
    }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    ~Mixer() {
        if (isOpen_) {
            Mix_SetPostMix(nullptr, nullptr);
            Mix_CloseAudio();
            Mix_Quit();
        }
    }

    bool isOpen() const { return isOpen_; }
    PeakLimiter& limiter() { return limiter_; }

    void play(int channel, Mix_Chunk& chunk, int loops, double loudness) {
        stop(channel);
        setLoudness(channel, loudness);
        Mix_PlayChannel(channel - 1, &chunk, loops);
    }

    void play(int channel, Mix_Music& stream, int loops, double loudness) {
        stop(channel);
        Mix_HaltMusic();
        streamChannel_ = channel;
        setLoudness(channel, loudness);
        // A stream counts its plays, not its repeats.
        Mix_PlayMusic(&stream, loops < 0 ? -1 : loops + 1);
    }

    void stop(int channel) {
        Mix_HaltChannel(channel - 1);
        if (channel == streamChannel_) {
            Mix_HaltMusic();
            streamChannel_.reset();
        }
    }

    void setLoudness(int channel, double loudness) const {
        const int volume = static_cast<int>(std::lround(loudness * MIX_MAX_VOLUME));
        if (channel == streamChannel_) {
            Mix_VolumeMusic(volume);
        } else {
            Mix_Volume(channel - 1, volume);
        }
    }

    void setPaused(int channel, bool isPaused) const {
        if (channel == streamChannel_) {
            isPaused ? Mix_PauseMusic() : Mix_ResumeMusic();
        } else {
            isPaused ? Mix_Pause(channel - 1) : Mix_Resume(channel - 1);
        }
    }

private:
    // Without changes allowed, the mixer works in this format whatever the card takes.
    static bool openDevice() {
        const MutedStandardError muted;
        const int error =
            Mix_OpenAudioDevice(SAMPLES_PER_SECOND, AUDIO_F32SYS, SPEAKERS, BUFFER_SAMPLES, nullptr, 0);
        return error == 0 && Mix_AllocateChannels(AUDIO_CHANNELS) == AUDIO_CHANNELS;
    }

    static void limit(void* limiter, Uint8* stream, int bytes) {
        auto* samples = reinterpret_cast<float*>(stream);
        static_cast<PeakLimiter*>(limiter)->process(
            {samples, static_cast<std::size_t>(bytes) / sizeof(float)});
    }

    Subsystem audio_;
    bool isOpen_;
    PeakLimiter limiter_{{.sampleRate = SAMPLES_PER_SECOND}};
    std::optional<int> streamChannel_;
};

struct MixerAudio::MixerClip : Clip {
    // A sound may outlive the audio system, but cannot be freed once the mixer is closed.
    std::shared_ptr<Mixer> mixer;
    Owned<Mix_Chunk, Mix_FreeChunk> chunk;
    Owned<Mix_Music, Mix_FreeMusic> stream;
};

MixerAudio::MixerAudio(Runtime& runtime, std::filesystem::path resourceFolder, Console& console)
    : ChannelAudio(runtime.scheduler(), std::move(resourceFolder), console),
      runtime_(runtime),
      mixer_(std::make_shared<Mixer>()) {
    if (!mixer_->isOpen()) {
        console.print(std::string("WARNING: playing without sound: ") + SDL_GetError());
        mixer_.reset();
    }
    runtime.onSystemEvent(lifetime_, [this](SystemEvent event) { systemEvent(event); });
}

MixerAudio::~MixerAudio() {
    for (int channel = 1; mixer_ && channel <= AUDIO_CHANNELS; ++channel) {
        mixer_->stop(channel);
    }
}

std::shared_ptr<ChannelAudio::Clip> MixerAudio::open(const std::filesystem::path& file, Loading loading) {
    auto clip = std::make_shared<MixerClip>();
    if (!mixer_) {
        return clip;
    }
    clip->mixer = mixer_;
    if (loading == Loading::streamed) {
        clip->stream.reset(Mix_LoadMUS(file.c_str()));
    } else {
        clip->chunk.reset(Mix_LoadWAV(file.c_str()));
    }
    return clip->stream || clip->chunk ? clip : nullptr;
}

void MixerAudio::started(int channel, const Clip& clip, int loops) {
    const auto* heard = dynamic_cast<const MixerClip*>(&clip);
    if (!mixer_ || !heard) {
        return;
    }
    if (heard->stream) {
        mixer_->play(channel, *heard->stream, loops, loudness(channel));
    } else {
        mixer_->play(channel, *heard->chunk, loops, loudness(channel));
    }
    changed(channel);
}

void MixerAudio::changed(int channel) {
    if (!mixer_) {
        return;
    }
    if (!isChannelPlaying(channel)) {
        mixer_->stop(channel);
        return;
    }
    mixer_->setLoudness(channel, loudness(channel));
    mixer_->setPaused(channel, isHeld_ || isPaused(channel));
    Task& step = fadeSteps_[static_cast<std::size_t>(channel - 1)];
    if (isFading(channel) && !isPaused(channel) && !step.isPending()) {
        step = runtime_.scheduler().startTimer(lifetime_, FADE_STEP, [this, channel] { changed(channel); });
    }
}

PeakLimiter::Reading MixerAudio::takeLimiterReading() {
    return mixer_ ? mixer_->limiter().takeReading() : PeakLimiter::Reading{};
}

void MixerAudio::systemEvent(SystemEvent event) {
    isHeld_ = event == SystemEvent::suspend || event == SystemEvent::exit;
    for (int channel = 1; channel <= AUDIO_CHANNELS; ++channel) {
        changed(channel);
    }
}

} // namespace platform
