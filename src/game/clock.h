#pragma once

#include "platform/display.h"
#include "vek/timer.h"

namespace quorble {

// The level clock: a sector that grows clockwise from twelve o'clock as the level's time passes.
class Clock : public Group {
public:
    struct Look {
        FrameRef face;
        FrameRef bezel;
        // It points up.
        FrameRef needle;
        Color fillColor;
    };

    Clock(VekTimer& vektimer, const Look& look);

    // The limit must be above 0.
    void setTime(double time, double maxTime);
    // A clock that shows nothing winds back from full.
    void windToTimeBackward(double target = 0, Callback onDone = {});
    void show(bool visible) { isVisible = visible; }

private:
    void showTime();
    void fillAngle(double degrees);

    VekTimer& vektimer_;
    Color fillColor_;
    Image& bg_;
    Group& arcGroup_;
    Image& hand_;
    double radius_ = 0;
    double time_ = 0;
    double maxTime_ = 0;
    Task windBack_;
};

} // namespace quorble
