/*
 * Keeps the books of the sound channels. Each channel stores when its clip started, was paused,
 * ends and fades, and its state is worked out from these and the scheduler's clock when asked. So
 * nothing needs to run when a clip ends: its channel just counts as free from then on. load makes
 * clips, play picks a channel and begin fills it. A file that is still on its way gets a
 * ComingClip in its place, which arrived later exchanges for the opened clip.
 */
#include "platform/channel-audio.h"

#include "platform/sound-length.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform {

namespace {

// Infinity needs no special case: no played time reaches it, and std::min in fadeOut replaces it
// with a finite end.
constexpr Millis FOREVER = std::numeric_limits<Millis>::infinity();
// For a file whose headers do not tell.
constexpr Millis ASSUMED_LENGTH = 60'000;
constexpr std::size_t MAX_REMEMBERED_STARTS = 4096;

bool isChannel(int channel) {
    return channel >= 1 && channel <= AUDIO_CHANNELS;
}

} // namespace

ChannelAudio::ChannelAudio(Scheduler& scheduler, std::filesystem::path resourceFolder, Console& console)
    : scheduler_(scheduler), resourceFolder_(std::move(resourceFolder)), console_(console) {}

SoundPtr ChannelAudio::load(const std::string& path, Loading loading) {
    const std::filesystem::path file = resourceFolder_ / path;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) && isComing_ && isComing_(file)) {
        auto coming = std::make_shared<ComingClip>();
        coming->name = file.stem().string();
        coming->file = file;
        coming->loading = loading;
        // Only watched, not owned: a sound dropped by its holders before the file arrives is
        // forgotten.
        coming_.push_back(coming);
        return coming;
    }
    auto clip = readied(file, loading);
    if (!clip) {
        console_.print("WARNING: cannot load the sound " + path);
    }
    return clip;
}

// Answers null for a missing file or a failed open and leaves the warning to the caller, which
// knows the path to print.
std::shared_ptr<ChannelAudio::Clip> ChannelAudio::readied(const std::filesystem::path& file,
                                                          Loading loading) {
    std::error_code error;
    auto clip = std::filesystem::is_regular_file(file, error) ? open(file, loading) : nullptr;
    if (clip) {
        clip->name = file.stem().string();
        clip->length = soundLength(file).value_or(ASSUMED_LENGTH);
    }
    return clip;
}

void ChannelAudio::expectLateFiles(std::function<bool(const std::filesystem::path& file)> isComing) {
    isComing_ = std::move(isComing);
}

void ChannelAudio::arrived(const std::filesystem::path& file) {
    // Each load makes its own placeholder, so several may be waiting for the same file.
    for (const auto& watch : coming_) {
        const auto coming = watch.lock();
        if (!coming || coming->file != file || coming->opened) {
            continue;
        }
        coming->opened = readied(file, coming->loading);
        if (!coming->opened) {
            console_.print("WARNING: cannot load the sound " + file.string());
            continue;
        }
        for (int channel = 1; channel <= AUDIO_CHANNELS; ++channel) {
            const Playback& playback = at(channel).playback;
            if (playback.clip == coming && isChannelPlaying(channel)) {
                // The clip starts from its beginning with its whole fade-in. On a paused channel
                // startedAt and pausedAt both become now, so it stays paused with 0 ms played.
                begin(channel, coming->opened, {.loops = playback.loops, .fadeIn = playback.fadeIn},
                      playback.pausedAt ? std::optional(scheduler_.now()) : std::nullopt);
            }
        }
    }
    // A placeholder whose file failed to open stays on the list, so another arrival of that file
    // tries again.
    std::erase_if(coming_, [](const auto& watch) {
        const auto coming = watch.lock();
        return !coming || coming->opened;
    });
}

// Holders keep the placeholder they were given by load, so it is exchanged here at each play. A
// null clip passes through.
std::shared_ptr<const ChannelAudio::Clip> ChannelAudio::heard(std::shared_ptr<const Clip> clip) {
    const auto* coming = dynamic_cast<const ComingClip*>(clip.get());
    return coming && coming->opened ? coming->opened : clip;
}

// Reads nothing: a bare clip is enough for keeping time, once readied has added its name and
// length.
std::shared_ptr<ChannelAudio::Clip> ChannelAudio::open(const std::filesystem::path& /*file*/,
                                                       Loading /*loading*/) {
    return std::make_shared<Clip>();
}

std::vector<std::string> ChannelAudio::takeStarted() {
    std::vector<std::string> names(started_.begin(), started_.end());
    started_.clear();
    return names;
}

std::optional<int> ChannelAudio::play(const SoundPtr& sound, PlayOptions options) {
    const auto clip = heard(std::dynamic_pointer_cast<const Clip>(sound));
    const std::optional<int> channel = options.channel ? options.channel : freeChannel();
    if (!clip || !channel || !isChannel(*channel)) {
        return std::nullopt;
    }
    // A whole sound that has not arrived is dropped rather than heard late; a stream goes on to
    // wait on its channel.
    const auto* coming = dynamic_cast<const ComingClip*>(clip.get());
    if (coming && coming->loading == Loading::whole) {
        return std::nullopt;
    }
    begin(*channel, clip, options, std::nullopt);
    return channel;
}

// A stream whose file is still coming holds its channel, silently and for as long as it was asked to play.
void ChannelAudio::begin(int channel, std::shared_ptr<const Clip> clip, PlayOptions options,
                         std::optional<Millis> pausedAt) {
    const bool isComing = dynamic_cast<const ComingClip*>(clip.get()) != nullptr;
    const Millis length = isComing ? FOREVER : clip->length;
    // A clip of 2000 ms with loops = 2 ends after 2000 * 3 = 6000 ms. loops and fadeIn are kept as
    // given because arrived begins the playback anew from them.
    at(channel).playback = {.clip = clip,
                            .startedAt = scheduler_.now(),
                            .pausedAt = pausedAt,
                            .end = options.loops < 0 ? FOREVER : length * (options.loops + 1.0),
                            .fade = {.time = options.fadeIn, .from = 0, .to = 1},
                            .loops = options.loops,
                            .fadeIn = options.fadeIn};
    if (!isComing) {
        // The oldest name makes way, so the list stays bounded even if takeStarted is not called.
        if (started_.size() == MAX_REMEMBERED_STARTS) {
            started_.pop_front();
        }
        started_.push_back(clip->name);
    }
    started(channel, *clip, options.loops);
}

void ChannelAudio::setVolume(int channel, double volume) {
    if (isChannel(channel)) {
        // Kept within 0 to 1; NaN fails the comparison and becomes 0. The volume belongs to the
        // channel, not to the playback, so it outlasts the clip.
        at(channel).volume = volume > 0 ? std::min(volume, 1.0) : 0;
        changed(channel);
    }
}

// A paused channel still counts as playing, because its played time stands still short of the end.
bool ChannelAudio::isChannelPlaying(int channel) const {
    if (!isChannel(channel)) {
        return false;
    }
    const Playback& playback = at(channel).playback;
    return playback.clip && played(playback) < playback.end;
}

void ChannelAudio::fadeOut(int channel, Millis time) {
    if (!isChannelPlaying(channel)) {
        return;
    }
    Playback& playback = at(channel).playback;
    const Millis start = played(playback);
    // Starts at the level reached so far, so that there is no jump. Called 500 ms into a fade-in
    // of 1000 ms with a time of 200, it falls from 0.5 to 0 and the playback ends at 700 ms.
    playback.fade = {.start = start, .time = time, .from = playback.fade.levelAt(start), .to = 0};
    playback.end = std::min(playback.end, start + time);
    changed(channel);
}

void ChannelAudio::stop(int channel) {
    if (isChannel(channel)) {
        at(channel).playback = {};
        changed(channel);
    }
}

void ChannelAudio::pause(int channel) {
    if (isChannelPlaying(channel) && !isPaused(channel)) {
        at(channel).playback.pausedAt = scheduler_.now();
        changed(channel);
    }
}

void ChannelAudio::resume(int channel) {
    if (isPaused(channel)) {
        Playback& playback = at(channel).playback;
        // Moves the start forward by the length of the pause. Started at 1000, paused at 1500 and
        // resumed at 4000, it gets 4000 - 500 = 3500. pausedAt is cleared only afterwards, since
        // played reads it.
        playback.startedAt = scheduler_.now() - played(playback);
        playback.pausedAt.reset();
        changed(channel);
    }
}

double ChannelAudio::volume(int channel) const {
    return isChannel(channel) ? at(channel).volume : 0;
}

double ChannelAudio::loudness(int channel) const {
    if (!isChannelPlaying(channel)) {
        return 0;
    }
    const Playback& playback = at(channel).playback;
    return volume(channel) * playback.fade.levelAt(played(playback));
}

std::optional<std::string> ChannelAudio::playing(int channel) const {
    if (!isChannelPlaying(channel)) {
        return std::nullopt;
    }
    return at(channel).playback.clip->name;
}

bool ChannelAudio::isPaused(int channel) const {
    return isChannelPlaying(channel) && at(channel).playback.pausedAt.has_value();
}

// True for a fade in either direction, and also while the channel is paused in the middle of one.
bool ChannelAudio::isFading(int channel) const {
    if (!isChannelPlaying(channel)) {
        return false;
    }
    const Playback& playback = at(channel).playback;
    return played(playback) < playback.fade.start + playback.fade.time;
}

// Reserved channels are passed over even when silent; play reaches them only if asked for by
// number.
std::optional<int> ChannelAudio::freeChannel() const {
    for (int channel = std::max(reserved_, 0) + 1; channel <= AUDIO_CHANNELS; ++channel) {
        if (!isChannelPlaying(channel)) {
            return channel;
        }
    }
    return std::nullopt;
}

// While paused, the clock is replaced by the moment of the pause, which holds the result still.
Millis ChannelAudio::played(const Playback& playback) const {
    return playback.pausedAt.value_or(scheduler_.now()) - playback.startedAt;
}

// The channel must be from 1 to AUDIO_CHANNELS, so callers check the number first.
ChannelAudio::Channel& ChannelAudio::at(int channel) {
    return channels_[static_cast<std::size_t>(channel - 1)];
}

const ChannelAudio::Channel& ChannelAudio::at(int channel) const {
    return channels_[static_cast<std::size_t>(channel - 1)];
}

double ChannelAudio::Fade::levelAt(Millis played) const {
    // Testing for the end first also covers a fade of 0 ms, which would otherwise divide by zero.
    return played >= start + time ? to : std::lerp(from, to, (played - start) / time);
}

} // namespace platform
