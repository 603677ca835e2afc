#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace quorble::soak {

// How often each kind of thing has happened.
using Tally = std::map<std::string, std::int64_t>;

} // namespace quorble::soak
