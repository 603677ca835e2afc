#pragma once

#include "platform/device.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace quorble::test {

// 100 x 50 units on 200 x 100 pixels.
inline platform::Viewport smallViewport() {
    return {.screenPixels = {200, 100},
            .content = {100, 50},
            .visible = {100, 50},
            .pixelsPerUnit = 2,
            .imageSuffix = "@2x"};
}

// Sets an environment variable, or removes it for a null value, while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* earlier = std::getenv(name)) {
            earlier_ = earlier;
        }
        set(value);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() { set(earlier_ ? earlier_->c_str() : nullptr); }

private:
    void set(const char* value) const { value ? setenv(name_, value, 1) : unsetenv(name_); }

    const char* name_;
    std::optional<std::string> earlier_;
};

} // namespace quorble::test
