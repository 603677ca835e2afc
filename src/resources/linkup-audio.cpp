/*
 * Turns sound ids into file paths, loads the effects once into a map, and streams music one track
 * at a time on a channel of its own. Effects go from id to map to channel, so `init` has to fill
 * the map first. The volumes are read from the shared config each time they are applied. A fading
 * track stays held until a timer releases it, and `musicLifetime_` ties that timer to the track it
 * was set for.
 */
#include "resources/linkup-audio.h"

#include <utility>

namespace quorble {

namespace {

// Covers channels 1 to 3, the ones that are asked for by number, so a further fixed channel needs
// a higher count.
constexpr int RESERVED_CHANNELS = 3;
constexpr Millis MUSIC_FADE_OUT_TIME = 2000;

// `SOUND_DIR` brings its own slash: "zap" with ".ogg" gives "audio/zap.ogg".
std::string soundPath(std::string_view id, std::string_view format) {
    return std::string(SOUND_DIR).append(id).append(format);
}

} // namespace

LinkUpAudio::LinkUpAudio(platform::Audio& audio, VekTimer& vektimer, const DeviceConfig& device,
                         GameData& gameData, GameConfig& gameConfig)
    : audio_(audio),
      vektimer_(vektimer),
      gameData_(gameData),
      gameConfig_(gameConfig),
      audioFormat_(device.isAndroid() ? ".ogg" : ".wav"),
      musicFormat_(device.isAndroid() ? ".ogg" : ".mp3") {}

void LinkUpAudio::init() {
    audio_.reserveChannels(RESERVED_CHANNELS);
    applyVolumes();
    for (const std::string_view id : LOADED_SOUNDS) {
        sfx_[id] = audio_.loadSound(soundPath(id, audioFormat_));
    }
}

void LinkUpAudio::onSoundOptionChanged() {
    gameData_.saveConfig(gameConfig_);
    applyVolumes();
}

void LinkUpAudio::playCountdownSound() {
    // No channel is asked for, so the one that was picked is kept for `stopCountdownSound`.
    countDownChannel_ = playSound(SFX_COUNTDOWN_TIMER_TICK);
}

// The channel is forgotten, or every later call would cut off whatever else has come to play there.
void LinkUpAudio::stopCountdownSound() {
    if (const auto channel = std::exchange(countDownChannel_, std::nullopt)) {
        audio_.stop(*channel);
    }
}

void LinkUpAudio::playMusic(const MusicParams& params) {
    // Releasing the old track also renews `musicLifetime_`; a fade's pending timer would otherwise
    // stop the new one.
    stopMusic(MusicStop::immediate);
    currentMusic_ = audio_.loadStream(soundPath(params.soundFile, musicFormat_));
    audio_.setVolume(MUSIC_CHANNEL, gameConfig_.musicVolume());
    audio_.play(currentMusic_, {.channel = MUSIC_CHANNEL, .loops = params.loop, .fadeIn = params.fadeIn});
}

void LinkUpAudio::stopMusic(MusicStop how) {
    if (!currentMusic_) {
        return;
    }
    if (how == MusicStop::immediate) {
        releaseMusic();
        return;
    }
    audio_.fadeOut(MUSIC_CHANNEL, MUSIC_FADE_OUT_TIME);
    vektimer_.performWithDelay(musicLifetime_, MUSIC_FADE_OUT_TIME, [this] { releaseMusic(); });
}

void LinkUpAudio::pauseMusic() {
    audio_.pause(MUSIC_CHANNEL);
}

void LinkUpAudio::resumeMusic() {
    audio_.resume(MUSIC_CHANNEL);
}

std::optional<int> LinkUpAudio::playSound(std::string_view id, std::optional<int> channel) {
    const auto sound = sfx_.find(id);
    if (sound == sfx_.end()) {
        return std::nullopt;
    }
    return audio_.play(sound->second, {.channel = channel});
}

void LinkUpAudio::playUnlessBusy(std::string_view id, int channel) {
    if (!audio_.isChannelPlaying(channel)) {
        playSound(id, channel);
    }
}

void LinkUpAudio::applyVolumes() {
    // Channels count from 1, so the last one is included.
    for (int channel = MUSIC_CHANNEL + 1; channel <= platform::AUDIO_CHANNELS; ++channel) {
        audio_.setVolume(channel, gameConfig_.sfxVolume());
    }
    audio_.setVolume(MUSIC_CHANNEL, gameConfig_.musicVolume());
}

void LinkUpAudio::releaseMusic() {
    audio_.stop(MUSIC_CHANNEL);
    currentMusic_.reset();
    musicLifetime_.renew();
}

} // namespace quorble
