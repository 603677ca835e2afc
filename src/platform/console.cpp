/*
 * Writes each line whole, flushed at once, under one lock.
 */
#include "platform/console.h"

#include <ostream>

namespace platform {

void Console::print(std::string_view line) {
    const std::lock_guard lock(mutex_);
    out_ << line << '\n' << std::flush;
}

} // namespace platform
