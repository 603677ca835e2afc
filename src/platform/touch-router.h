#pragma once

#include "platform/input.h"
#include "platform/scenes.h"
#include "platform/scheduler.h"
#include "platform/widgets.h"

#include <functional>
#include <optional>

namespace platform {

// Takes one finger's events to the control or the scene that they are meant for, and makes taps of them.
class TouchRouter {
public:
    TouchRouter(const Scheduler& scheduler, std::function<InputTarget()> currentTarget);

    void touch(const TouchEvent& event);
    void wheel(Point position, double notches);
    // Ends the touch in progress, for a control or the scene alike.
    void cancelTouch();
    // Cancels the touch that a control holds if its view no longer takes the input.
    void followTarget();

private:
    struct Gesture {
        Point start;
        Point latest;
        // Empty once the input has gone elsewhere.
        Handle<Group> view;
        Handle<DisplayObject> control;
        // Around the control; it follows the touch too, and takes it over when it becomes a drag.
        Handle<ScrollView> scroller;
        bool beganOnControl = false;
        bool hasLeftSlop = false;
    };
    struct PastTap {
        Point position;
        Millis time = 0;
    };

    void begin(const TouchEvent& event);
    void move(const TouchEvent& event);
    void finish(const TouchEvent& event);
    void deliver(const Gesture& gesture, const TouchEvent& event);
    void tap(const Gesture& gesture, Point position);
    int countTap(Point position);

    const Scheduler& scheduler_;
    std::function<InputTarget()> currentTarget_;
    std::optional<Gesture> gesture_;
    std::optional<PastTap> firstTap_;
};

} // namespace platform
