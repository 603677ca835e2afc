#include "platform/voices.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// A 16-bit sample of full scale, as a fraction of it: a power of two, so that every sample converts exactly.
constexpr float PER_SAMPLE = 1.0F / 32768;
constexpr float PER_VOLUME = 1.0F / FULL_VOLUME;

bool isChannel(int channel) {
    return channel >= 1 && channel <= AUDIO_CHANNELS;
}

} // namespace

// In the mixer's order of operations, so that the sums round alike. A silent channel adds nothing, not even
// the zeros that would turn a negative zero positive.
void mixSamples(std::span<float> stream, std::span<const std::int16_t> samples, int volume) {
    if (volume <= 0) {
        return;
    }
    const auto level = static_cast<float>(std::min(volume, FULL_VOLUME));
    const std::size_t count = std::min(stream.size(), samples.size());
    for (std::size_t index = 0; index < count; ++index) {
        const float sample = static_cast<float>(samples[index]) * PER_SAMPLE;
        stream[index] += sample * level * PER_VOLUME;
    }
}

void Voices::play(int channel, std::shared_ptr<const Samples> samples, int loops) {
    if (!isChannel(channel)) {
        return;
    }
    // The samples that the voice read until now are let go of here, after the lock.
    auto previous = std::exchange(held_[static_cast<std::size_t>(channel - 1)], std::move(samples));
    const Samples* heard = held_[static_cast<std::size_t>(channel - 1)].get();
    const std::scoped_lock lock(mutex_);
    Voice& voice = at(channel);
    voice.samples = heard ? std::span<const std::int16_t>(*heard) : std::span<const std::int16_t>();
    voice.position = 0;
    voice.loopsLeft = loops;
}

void Voices::stop(int channel) {
    if (!isChannel(channel)) {
        return;
    }
    const auto previous = std::exchange(held_[static_cast<std::size_t>(channel - 1)], nullptr);
    const std::scoped_lock lock(mutex_);
    at(channel).samples = {};
}

void Voices::setVolume(int channel, int volume) {
    if (isChannel(channel)) {
        const std::scoped_lock lock(mutex_);
        at(channel).volume = volume;
    }
}

void Voices::setPaused(int channel, bool isPaused) {
    if (isChannel(channel)) {
        const std::scoped_lock lock(mutex_);
        at(channel).isPaused = isPaused;
    }
}

bool Voices::isHeard(int channel) const {
    if (!isChannel(channel)) {
        return false;
    }
    const std::scoped_lock lock(mutex_);
    const Voice& voice = at(channel);
    return !voice.samples.empty() && !voice.isPaused;
}

void Voices::mixInto(std::span<float> stream) {
    const std::scoped_lock lock(mutex_);
    for (Voice& voice : voices_) {
        mixVoice(voice, stream);
    }
}

// A repeat follows on in the same mix, as the mixer's own channels do it.
void Voices::mixVoice(Voice& voice, std::span<float> stream) {
    while (!voice.samples.empty() && !voice.isPaused && !stream.empty()) {
        const auto part = voice.samples.subspan(voice.position)
                              .first(std::min(stream.size(), voice.samples.size() - voice.position));
        mixSamples(stream, part, voice.volume);
        stream = stream.subspan(part.size());
        voice.position += part.size();
        if (voice.position < voice.samples.size()) {
            continue;
        }
        if (voice.loopsLeft == 0) {
            voice.samples = {};
        } else {
            voice.loopsLeft -= voice.loopsLeft > 0 ? 1 : 0;
            voice.position = 0;
        }
    }
}

Voices::Voice& Voices::at(int channel) {
    return voices_[static_cast<std::size_t>(channel - 1)];
}

const Voices::Voice& Voices::at(int channel) const {
    return voices_[static_cast<std::size_t>(channel - 1)];
}

} // namespace platform
