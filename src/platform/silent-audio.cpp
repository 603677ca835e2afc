/*
 * Gives the start of a sound no effect of its own; the channels are left to `ChannelAudio`.
 */
#include "platform/silent-audio.h"

#include <utility>

namespace platform {

SilentAudio::SilentAudio(Scheduler& scheduler, std::filesystem::path resourceFolder, Console& console)
    : ChannelAudio(scheduler, std::move(resourceFolder), console) {}

void SilentAudio::started(int /*channel*/, const Clip& /*clip*/, int /*loops*/) {}

} // namespace platform
