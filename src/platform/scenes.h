#pragma once

#include "platform/device.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/scheduler.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class Scene {
public:
    virtual ~Scene() = default;

    virtual std::string_view name() const = 0;
    virtual void create(Group& view) = 0;
    // The transition into the scene has ended.
    virtual void didShow() {}
    // The view and all in it are removed right after this.
    virtual void destroy() {}

    // The touches and taps that no control took.
    virtual void touched(const TouchEvent&) {}
    virtual void tapped(const TapEvent&) {}
};

// Where input goes for the moment: to the controls in the view, and failing those to the scene.
struct InputTarget {
    Handle<Group> view;
    Scene* scene = nullptr;
    // For a view without a scene: told of every tap, also one on a control.
    Callback onAnyTap;
};

// Holds the current scene and the one modal overlay above it. A scene may have itself replaced or hidden
// from its own callbacks: it gets `destroy` at once, and its memory is released on a later frame.
class SceneManager {
public:
    SceneManager(Scheduler& scheduler, const Viewport& viewport);
    ~SceneManager();

    // Destroys the overlay and the current scene, then creates the new one. With a fade time, the last
    // picture of both darkens and the new scene brightens, and `didShow` comes at the end.
    void gotoScene(std::unique_ptr<Scene> scene, Millis fadeTime = 0);
    // Opens with a zoom and fade. An overlay that is open or still closing is destroyed first.
    void showOverlay(std::unique_ptr<Scene> overlay, Millis time);
    // The overlay takes no more input and is destroyed when its zoom and fade has ended.
    void hideOverlay(Millis time);

    Scene* currentScene() const;
    // Also while it closes.
    Scene* overlay() const;

    InputTarget inputTarget() const;
    // The display trees, bottom to top.
    std::vector<const Group*> roots() const;
    void draw(DrawList& list) const;
    // Only while no scene's code is running.
    void releaseDismissed();

private:
    class Backdrop;
    struct Stage;

    void open(Stage& stage, Millis time, std::function<void(double)> onProgress);
    void dismiss(std::unique_ptr<Stage>& slot);
    void setOverlayOpenness(double openness);
    void drawScene(DrawList& list) const;

    Scheduler& scheduler_;
    Bounds visibleArea_;
    DrawList lastPicture_;
    double fadeProgress_ = 1;
    std::unique_ptr<Stage> current_;
    std::unique_ptr<Stage> overlay_;
    std::vector<std::unique_ptr<Stage>> dismissed_;
};

} // namespace platform
