#pragma once

#include "platform/channel-audio.h"

#include <filesystem>

namespace platform {

// Audio for tests and tools. Nothing is heard, but a channel stays busy for as long as its sound lasts.
class SilentAudio : public ChannelAudio {
public:
    SilentAudio(Scheduler& scheduler, std::filesystem::path resourceFolder, Console& console);

private:
    void started(int channel, const Clip& clip, int loops) override;
};

} // namespace platform
