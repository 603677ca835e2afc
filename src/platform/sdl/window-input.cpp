/*
 * Sorts SDL events into touches, wheel turns, keys and system events for the runtime. Mouse and
 * fingers both end in touch, which admits one pointer at a time and turns window positions into
 * content positions. The projection is built afresh from the runtime's viewport and the latest
 * window size, so handle has to store that size before anything else.
 */
#include "platform/sdl/window-input.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

namespace {

// The side of the least square that a finger hits with ease, in the window's points: CSS pixels in a browser.
constexpr double FINGER_TARGET_POINTS = 44;

Point pointAt(int x, int y) {
    return {static_cast<double>(x), static_cast<double>(y)};
}

// Escape and the back key of a device share one name, and other keys get SDL's name in lower case,
// such as "space" for "Space".
std::string keyName(SDL_Keycode key) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        return "back";
    }
    std::string name = SDL_GetKeyName(key);
    // The parameter is unsigned because tolower is undefined for negative values, which a plain
    // char of a non-ASCII name can have.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

} // namespace

void WindowInput::handle(const SDL_Event& event, Size windowSize) {
    windowSize_ = windowSize;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(event.button);
        break;
    case SDL_MOUSEMOTION:
        mouse_ = pointAt(event.motion.x, event.motion.y);
        // Without a pressed button no touch is held, so touch ignores this motion. Only mouse_ has
        // changed then.
        touch(std::nullopt, TouchPhase::moved, mouse_);
        break;
    case SDL_MOUSEWHEEL:
        // The wheel acts where the mouse was last seen moving. SDL counts a turn away from the
        // user as positive, and the runtime gets the opposite sign.
        runtime_.wheel(projection().toContent(mouse_), -event.wheel.preciseY);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(event.tfinger);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(event.key);
        break;
    case SDL_WINDOWEVENT:
        windowChanged(event.window);
        break;
    case SDL_QUIT:
        runtime_.requestExit();
        break;
    default:
        break;
    }
}

void WindowInput::mouseButton(const SDL_MouseButtonEvent& event) {
    if (event.button == SDL_BUTTON_LEFT) {
        touch(std::nullopt, event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::began : TouchPhase::ended,
              pointAt(event.x, event.y));
    }
}

void WindowInput::finger(const SDL_TouchFingerEvent& event) {
    const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::began
                             : event.type == SDL_FINGERUP ? TouchPhase::ended
                                                          : TouchPhase::moved;
    // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide is 400.
    touch(event.fingerId, phase, {event.x * windowSize_.width, event.y * windowSize_.height});
}

// A touch cannot begin in the bars, but it can wander there, and out of the window.
void WindowInput::touch(Pointer pointer, TouchPhase phase, Point inWindow) {
    // A new touch needs a free slot and a place inside the picture. Moves and ends count only for
    // the pointer that holds the slot, and two empty pointers are equal, which is how the mouse
    // matches itself.
    const bool isTaken = phase == TouchPhase::began ? !touch_ && projection().picture().contains(inWindow)
                                                    : touch_ && touch_->pointer == pointer;
    if (!isTaken) {
        return;
    }
    const Point position = projection().toContent(inWindow);
    // The last position is kept for cancelTouch, which has no event to take one from.
    touch_ = Touch{pointer, position};
    if (phase == TouchPhase::ended) {
        touch_.reset();
    }
    // A mouse keeps to the exact edges of the controls.
    const double reach = pointer ? FINGER_TARGET_POINTS / projection().pixelsPerUnit() : 0;
    runtime_.touch({phase, position, reach});
}

void WindowInput::cancelTouch() {
    if (touch_) {
        const Point position = touch_->position;
        // The slot is emptied before the runtime hears of it, so later moves and the release of
        // this pointer are ignored. A second cancel, as when focus loss and minimising come
        // together, does nothing.
        touch_.reset();
        runtime_.touch({TouchPhase::cancelled, position});
    }
}

void WindowInput::key(const SDL_KeyboardEvent& event) {
    // A held key gives one down and one up, without the repeats between them.
    if (!event.repeat) {
        runtime_.key({keyName(event.keysym.sym), event.type == SDL_KEYDOWN ? KeyPhase::down : KeyPhase::up});
    }
}

void WindowInput::windowChanged(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        cancelTouch();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        cancelTouch();
        runtime_.systemEvent(SystemEvent::suspend);
        break;
    // A window that was maximised before it was minimised does not always report "restored".
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // More than one of these events can follow a single return of the window, so resume may be
        // sent several times in a row, or without a suspend before it.
        runtime_.systemEvent(SystemEvent::resume);
        break;
    default:
        break;
    }
}

} // namespace platform
