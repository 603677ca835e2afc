#pragma once

#include "common/platform-names.h"

namespace quorble {

// The game lays everything out around the centre of the content area. This converts between those centred
// coordinates and the platform's content coordinates.
class Vek {
public:
    // `playButtonSound` may be empty.
    Vek(const Viewport& viewport, Callback playButtonSound);

    double centerPosX(double offset = 0) const { return center_.x + offset; }
    double centerPosY(double offset = 0) const { return center_.y + offset; }
    Point centerPos(Point offset = {}) const { return center_ + offset; }
    void setPos(DisplayObject& object, Point offset = {}) const;

    double convertTouchPosX(double x) const { return x - center_.x; }
    double convertTouchPosY(double y) const { return y - center_.y; }
    Point convertTouchPos(Point touch) const { return touch - center_; }

    // The edges count as inside. The touch is in the coordinates of the centre.
    static bool isTouchAtObjectEx(Size size, Point centre, Point touch);
    static bool isTouchAtObject(const DisplayObject& object, Point touch);

    // Plays the button sound and then calls the handler, which may be empty.
    Callback newButtonCallback(Callback handler) const;

    // How much of the content plane is on screen.
    Size viewableSize() const { return viewableSize_; }

private:
    Point center_;
    Size viewableSize_;
    Callback playButtonSound_;
};

} // namespace quorble
