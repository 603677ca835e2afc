/*
 * Places objects around the screen centre, tests touches against rectangles and wraps button
 * handlers with the click sound.
 */
#include "vek/vek-utils.h"

#include "platform/device.h"
#include "platform/display.h"

#include <utility>

namespace quorble {

Vek::Vek(const Viewport& viewport, Callback playButtonSound)
    : center_(viewport.centre()),
      viewableSize_(viewport.visible),
      playButtonSound_(std::move(playButtonSound)) {}

void Vek::setPos(DisplayObject& object, Point offset) const {
    object.position = centerPos(offset);
}

bool Vek::isTouchAtObjectEx(Size size, Point centre, Point touch) {
    // A size of 40 around x 100 takes touches from 80 to 120, both included.
    return touch.x >= centre.x - size.width / 2 && touch.x <= centre.x + size.width / 2 &&
           touch.y >= centre.y - size.height / 2 && touch.y <= centre.y + size.height / 2;
}

bool Vek::isTouchAtObject(const DisplayObject& object, Point touch) {
    return isTouchAtObjectEx(object.size(), object.position, touch);
}

Callback Vek::newButtonCallback(Callback handler) const {
    // The sound and the handler are copied in, so the callback doesn't refer back to this Vek.
    return [playSound = playButtonSound_, handler = std::move(handler)] {
        if (playSound) {
            playSound();
        }
        if (handler) {
            handler();
        }
    };
}

} // namespace quorble
