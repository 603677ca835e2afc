/*
 * Keeps a bounded record of calls: words become one line, the oldest line gives way once the
 * record is full, and taking the lines empties it.
 */
#include "platform/services/call-log.h"

#include <utility>

namespace platform {

void CallLog::add(std::initializer_list<std::string_view> words) {
    std::string line;
    for (const std::string_view word : words) {
        if (!word.empty()) {
            line.append(line.empty() ? "" : " ").append(word);
        }
    }
    // Makes room before the push, so the size never passes the limit.
    if (calls_.size() == MAX_CALLS) {
        calls_.pop_front();
    }
    calls_.push_back(std::move(line));
}

std::vector<std::string> CallLog::take() {
    const auto calls = std::exchange(calls_, {});
    return {calls.begin(), calls.end()};
}

} // namespace platform
