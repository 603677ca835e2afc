#pragma once

#include "platform/channel-audio.h"

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Audio for tests and tools. Nothing is heard, but a channel stays busy for as long as its sound lasts.
class SilentAudio : public ChannelAudio {
public:
    SilentAudio(Scheduler& scheduler, std::filesystem::path resourceFolder, Console& console);

    // The base names, without extension, of what was started since the last call. Only the latest few
    // thousand are kept.
    std::vector<std::string> takeStarted();

private:
    void started(int channel, const Clip& clip, int loops) override;

    std::deque<std::string> started_;
};

} // namespace platform
