/*
 * Turns touch events into pressed looks and release callbacks. Pressable::handleTouch follows the
 * finger, calls showState only when the pressed state changes, and calls released when a held
 * touch ends within reach. Button answers with a second frame or a darker, smaller face, and
 * Switch by flipping which of its two faces is visible.
 */
#include "platform/widgets.h"

#include <utility>

namespace platform {

namespace {

constexpr double PRESSED_BRIGHTNESS = 0.75;
constexpr double PRESSED_SCALE = 0.95;

} // namespace

void Pressable::handleTouch(const TouchEvent& event) {
    const bool isWithinReach = missedBy(event).has_value();
    // Taken before isHeld_ is updated: an ended touch clears it on the next line, and the release
    // check below still needs the earlier value.
    const bool isOnIt = isHeld_ && isWithinReach;
    // A finger that slides off keeps its hold, so sliding back presses again.
    isHeld_ = event.phase == TouchPhase::began || (isHeld_ && event.phase == TouchPhase::moved);
    const bool isPressed = isHeld_ && isWithinReach;
    if (std::exchange(isPressed_, isPressed) != isPressed) {
        showState();
    }
    // Stays last, since no member may be touched after released().
    if (event.phase == TouchPhase::ended && isOnIt) {
        released();
    }
}

Button::Button(FrameRef normal, FrameRef pressed, Callback onRelease)
    : face_(add<Image>(std::move(normal))),
      pressedFace_(add<Image>(std::move(pressed))),
      onRelease_(std::move(onRelease)) {
    pressedFace_->isVisible = false;
}

Button::Button(FrameRef frame, Callback onRelease)
    : face_(add<Image>(std::move(frame))), onRelease_(std::move(onRelease)) {}

Button::Button(Graphics& graphics, std::string label, TextStyle style, Callback onRelease)
    : face_(add<Text>(graphics, std::move(label), std::move(style))),
      restingFill_(face_->fill),
      onRelease_(std::move(onRelease)) {}

Bounds Button::localBounds() const {
    return face_->localBounds();
}

void Button::showState() {
    if (pressedFace_) {
        face_->isVisible = !isPressed();
        pressedFace_->isVisible = isPressed();
        return;
    }
    const double brightness = isPressed() ? PRESSED_BRIGHTNESS : 1;
    // Computed from the resting fill, so that repeated presses do not add up: 0.8 becomes 0.6,
    // then 0.8 again.
    face_->fill = {restingFill_.r * brightness, restingFill_.g * brightness, restingFill_.b * brightness,
                   restingFill_.a};
    face_->setScale(isPressed() ? PRESSED_SCALE : 1);
}

void Button::released() {
    // A copy, since the callback may remove the button.
    if (const Callback callback = onRelease_) {
        callback();
    }
}

Switch::Switch(FrameRef on, FrameRef off, bool isOn, std::function<void(bool)> onRelease)
    : onFace_(add<Image>(std::move(on))),
      offFace_(add<Image>(std::move(off))),
      onRelease_(std::move(onRelease)) {
    turn(isOn);
}

Bounds Switch::localBounds() const {
    return unite(onFace_->localBounds(), offFace_->localBounds());
}

void Switch::turn(bool isOn) {
    onFace_->isVisible = isOn;
    offFace_->isVisible = !isOn;
}

void Switch::showState() {
    onFace_->setScale(isPressed() ? PRESSED_SCALE : 1);
    offFace_->setScale(isPressed() ? PRESSED_SCALE : 1);
}

void Switch::released() {
    // The visible face is the only record of the state.
    const bool isOn = !onFace_->isVisible;
    turn(isOn);
    if (const auto callback = onRelease_) {
        callback(isOn);
    }
}

} // namespace platform
