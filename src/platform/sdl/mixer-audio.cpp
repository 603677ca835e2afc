#include "platform/sdl/mixer-audio.h"

#include "platform/peak-limiter.h"
#include "platform/sdl/handles.h"
#include "platform/voices.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace platform {

namespace {

constexpr int SAMPLES_PER_SECOND = 44100;
constexpr int SPEAKERS = 2;
constexpr int BUFFER_SAMPLES = 1024;
// The mixer's own fades block the next call on the stream, so we step the volume, about once a buffer.
constexpr Millis FADE_STEP = 25;

// Of a 16-bit sample.
constexpr float FULL_SCALE = 32768;

static_assert(FULL_VOLUME == MIX_MAX_VOLUME);

// The sound as the card takes it, from a file that the mixer decodes into its own format. Every sample of a
// 16-bit file comes back exactly.
std::shared_ptr<const Samples> decodeWhole(const std::filesystem::path& file) {
    const Owned<Mix_Chunk, Mix_FreeChunk> chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) {
        return nullptr;
    }
    const std::span decoded(reinterpret_cast<const float*>(chunk->abuf), chunk->alen / sizeof(float));
    auto samples = std::make_shared<Samples>(decoded.size());
    using Limits = std::numeric_limits<std::int16_t>;
    std::ranges::transform(decoded, samples->begin(), [](float sample) {
        const long scaled = std::lrint(sample * FULL_SCALE);
        return static_cast<std::int16_t>(std::clamp<long>(scaled, Limits::min(), Limits::max()));
    });
    return samples;
}

} // namespace

// The open sound card. Channels are numbered from 1; the one stream stands in for the channel it plays on.
//
// The mixer plays the stream, the voices are added to it in floating point, where a sum over full scale is
// kept whole, and the limiter then brings the loudest moments under the ceiling, all on the mixer's thread.
class Mixer {
public:
    Mixer() : audio_(SDL_INIT_AUDIO), isOpen_(audio_.isReady() && openDevice()) {
        if (isOpen_) {
            Mix_SetPostMix(&Mixer::finish, this);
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

    bool isHeard(int channel) const {
        if (channel == streamChannel_) {
            return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
        }
        return voices_.isHeard(channel);
    }

    void play(int channel, std::shared_ptr<const Samples> samples, int loops, double loudness) {
        stop(channel);
        setLoudness(channel, loudness);
        voices_.play(channel, std::move(samples), loops);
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
        voices_.stop(channel);
        if (channel == streamChannel_) {
            Mix_HaltMusic();
            streamChannel_.reset();
        }
    }

    void setLoudness(int channel, double loudness) {
        const int volume = static_cast<int>(std::lround(loudness * MIX_MAX_VOLUME));
        if (channel == streamChannel_) {
            Mix_VolumeMusic(volume);
        } else {
            voices_.setVolume(channel, volume);
        }
    }

    void setPaused(int channel, bool isPaused) {
        if (channel == streamChannel_) {
            isPaused ? Mix_PauseMusic() : Mix_ResumeMusic();
        } else {
            voices_.setPaused(channel, isPaused);
        }
    }

private:
    // Without changes allowed, the mixer works in this format whatever the card takes.
    static bool openDevice() {
        const MutedStandardError muted;
        return Mix_OpenAudioDevice(SAMPLES_PER_SECOND, AUDIO_F32SYS, SPEAKERS, BUFFER_SAMPLES, nullptr, 0) ==
               0;
    }

    static void finish(void* mixer, Uint8* stream, int bytes) {
        const std::span samples(reinterpret_cast<float*>(stream),
                                static_cast<std::size_t>(bytes) / sizeof(float));
        auto& self = *static_cast<Mixer*>(mixer);
        self.voices_.mixInto(samples);
        self.limiter_.process(samples);
    }

    Subsystem audio_;
    bool isOpen_;
    Voices voices_;
    PeakLimiter limiter_{{.sampleRate = SAMPLES_PER_SECOND}};
    std::optional<int> streamChannel_;
};

struct MixerAudio::MixerClip : Clip {
    // A stream may outlive the audio system, but cannot be freed once the mixer is closed.
    std::shared_ptr<Mixer> mixer;
    std::shared_ptr<const Samples> samples;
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
        clip->samples = decodeWhole(file);
    }
    return clip->stream || clip->samples ? clip : nullptr;
}

void MixerAudio::started(int channel, const Clip& clip, int loops) {
    const auto* heard = dynamic_cast<const MixerClip*>(&clip);
    if (!mixer_) {
        return;
    }
    if (!heard) {
        mixer_->stop(channel);
        return;
    }
    if (heard->stream) {
        mixer_->play(channel, *heard->stream, loops, loudness(channel));
    } else {
        mixer_->play(channel, heard->samples, loops, loudness(channel));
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

bool MixerAudio::isHeard(int channel) const {
    return mixer_ && mixer_->isHeard(channel);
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
