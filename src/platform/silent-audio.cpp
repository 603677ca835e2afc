#include "platform/silent-audio.h"

#include <utility>

namespace platform {

namespace {

constexpr std::size_t MAX_REMEMBERED_STARTS = 4096;

} // namespace

SilentAudio::SilentAudio(Scheduler& scheduler, std::filesystem::path resourceFolder, Console& console)
    : ChannelAudio(scheduler, std::move(resourceFolder), console) {}

std::vector<std::string> SilentAudio::takeStarted() {
    std::vector<std::string> names(started_.begin(), started_.end());
    started_.clear();
    return names;
}

void SilentAudio::started(int /*channel*/, const Clip& clip, int /*loops*/) {
    if (started_.size() == MAX_REMEMBERED_STARTS) {
        started_.pop_front();
    }
    started_.push_back(clip.name);
}

} // namespace platform
