#pragma once

#include "platform/runtime.h"
#include "platform/sdl/projection.h"

#include <SDL.h>

#include <optional>

namespace platform {

// Turns a window's events into an app's touches, keys and system events. There is one touch at a time: of
// the left mouse button or of the finger that came down first.
class WindowInput {
public:
    explicit WindowInput(Runtime& runtime) : runtime_(runtime) {}

    // The size is in the units of mouse positions, which on a dense display are not pixels.
    void handle(const SDL_Event& event, Size windowSize);

private:
    // A finger's number; none for the mouse.
    using Pointer = std::optional<SDL_FingerID>;

    struct Touch {
        Pointer pointer;
        Point position;
    };

    void mouseButton(const SDL_MouseButtonEvent& event);
    void finger(const SDL_TouchFingerEvent& event);
    void touch(Pointer pointer, TouchPhase phase, Point inWindow);
    void cancelTouch();
    void key(const SDL_KeyboardEvent& event);
    void windowChanged(const SDL_WindowEvent& event);
    Projection projection() const { return {runtime_.viewport(), windowSize_}; }

    Runtime& runtime_;
    Size windowSize_;
    Point mouse_;
    std::optional<Touch> touch_;
};

} // namespace platform
