#pragma once

#include <iosfwd>
#include <mutex>
#include <string_view>

namespace platform {

// Where the game's diagnostic lines go. The player never sees them.
class Console {
public:
    explicit Console(std::ostream& out) : out_(out) {}

    // Safe from any thread.
    void print(std::string_view line);

private:
    std::ostream& out_;
    std::mutex mutex_;
};

} // namespace platform
