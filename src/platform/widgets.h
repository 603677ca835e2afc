#pragma once

#include "platform/display.h"
#include "platform/scheduler.h"
#include "platform/text.h"

#include <functional>
#include <string>

namespace platform {

// Looks pressed while the finger is on it, and reports a release there.
class Pressable : public Group {
public:
    bool takesTouches() const override { return true; }
    void handleTouch(const TouchEvent& event) override;

protected:
    bool isPressed() const { return isPressed_; }

private:
    virtual void showState() = 0;
    // May destroy the object.
    virtual void released() = 0;

    bool isHeld_ = false;
    bool isPressed_ = false;
};

class Button : public Pressable {
public:
    Button(FrameRef normal, FrameRef pressed, Callback onRelease);
    // With one frame only: it darkens and sinks a little when pressed.
    Button(FrameRef frame, Callback onRelease);
    // A text-only button.
    Button(Graphics& graphics, std::string label, TextStyle style, Callback onRelease);

    Bounds localBounds() const override;

private:
    void showState() override;
    void released() override;

    Handle<DisplayObject> face_;
    Handle<DisplayObject> pressedFace_;
    Color restingFill_;
    Callback onRelease_;
};

// A checkbox. It changes when released, and reports its new state.
class Switch : public Pressable {
public:
    Switch(FrameRef on, FrameRef off, bool isOn, std::function<void(bool)> onRelease);

    Bounds localBounds() const override;

private:
    void turn(bool isOn);
    void showState() override;
    void released() override;

    Handle<Image> onFace_;
    Handle<Image> offFace_;
    std::function<void(bool)> onRelease_;
};

// Scrolls vertically by drag, with momentum, and by the wheel. A drag that starts on a button inside it
// scrolls too.
class ScrollView : public Group {
public:
    ScrollView(Scheduler& scheduler, Size size);

    // The scrolled content: its origin is the view's top-left corner, and it reaches down to the bottom of
    // its lowest child.
    Group& content();
    bool canScroll() const;
    void scrollByWheel(double notches);

    Bounds localBounds() const override { return area_; }
    bool takesTouches() const override { return true; }
    void handleTouch(const TouchEvent& event) override;

private:
    void paint(const Placement& placement, DrawList& list) const override;
    double offset() const;
    double maxOffset() const;
    // False when an end of the content was in the way.
    bool scrollTo(double wanted);
    void dragTo(double y);
    void letGo();
    void glide();

    Scheduler& scheduler_;
    Bounds area_;
    Handle<Group> content_;
    double fingerY_ = 0;
    double unmeasuredWay_ = 0;
    // In units a millisecond, towards the end of the content.
    double speed_ = 0;
    Millis lastStep_ = 0;
    Task glide_;
};

} // namespace platform
