#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The latest calls made of the local clients, a line each, for tests and tools. A client leaves secrets
// and stored values out of its lines.
class CallLog {
public:
    static constexpr std::size_t MAX_CALLS = 256;

    // Joins the words that are not empty with spaces.
    void add(std::initializer_list<std::string_view> words);
    // The calls since the last `take`, oldest first.
    std::vector<std::string> take();

private:
    std::deque<std::string> calls_;
};

} // namespace platform
