#pragma once

#include "platform/device.h"
#include "platform/draw-list.h"
#include "platform/input.h"
#include "platform/listeners.h"
#include "platform/native-views.h"
#include "platform/scenes.h"
#include "platform/scheduler.h"
#include "platform/system-sheets.h"
#include "platform/touch-router.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct VisibleImage {
    std::string frameName;
    // In content coordinates.
    Point centre;
};

// What is on screen, bottom to top, for tests and tools. Hidden objects, and those wholly clipped away or
// off screen, are left out; those that a transition is fading in are not.
struct Census {
    std::vector<VisibleImage> images;
    std::vector<std::string> texts;
    // Every object of the tree, visible or not.
    int objects = 0;
};

// One running app: its clock, display tree and scenes. The window, or a test, feeds it time and input.
class Runtime {
public:
    Runtime(Viewport viewport, Graphics& graphics);

    const Viewport& viewport() const;
    Scheduler& scheduler();
    SceneManager& scenes();
    NativeViews& nativeViews();

    // A listener answers whether it handled the key. An unhandled back key leaves the app.
    void onKey(const Lifetime& owner, std::function<bool(const KeyEvent&)> listener);
    void onSystemEvent(const Lifetime& owner, std::function<void(SystemEvent)> listener);
    // Sends the exit event, once.
    void requestExit();

    // One frame. While the app is suspended, or after its exit, no time passes and no input is taken.
    void advance(Millis time);
    void touch(TouchEvent event);
    // Positive notches scroll towards the end of the content.
    void wheel(Point position, double notches);
    void key(const KeyEvent& event);
    // A suspend or a resume that changes nothing is dropped.
    void systemEvent(SystemEvent event);

    bool isSuspended() const;
    bool hasExited() const;
    // Replaces the contents of `list` by the present picture.
    void draw(DrawList& list);
    Census census() const;

private:
    bool isActive() const;
    bool offerKey(const KeyEvent& event);

    Viewport viewport_;
    Scheduler scheduler_;
    Listeners<bool(const KeyEvent&)> keyListeners_;
    Listeners<void(SystemEvent)> systemListeners_;
    SystemSheets sheets_;
    SceneManager scenes_;
    TouchRouter touches_;
    bool isSuspended_ = false;
    bool hasExited_ = false;
};

} // namespace platform
