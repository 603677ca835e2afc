#pragma once

#include "platform/console.h"

#include <sstream>
#include <string>
#include <utility>

namespace quorble::test {

// A console whose lines a test can read.
class CapturedConsole {
public:
    operator platform::Console&() { return console_; }

    // All that was printed since the last call.
    std::string take() { return std::exchange(out_, std::ostringstream()).str(); }

private:
    std::ostringstream out_;
    platform::Console console_{out_};
};

} // namespace quorble::test
