/*
 * Gives tests a whole runtime over fake graphics, with scenes that write their callbacks into one
 * log. gotoScene() and showOverlay() hand a new scene to the runtime and return its group, to
 * which a test adds objects. Touches, keys and frames then drive the runtime, and picture(),
 * shownFrames() and the log tell what came of it.
 */
#pragma once

#include "platform/runtime.h"
#include "support/fake-graphics.h"

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using Log = std::vector<std::string>;

inline std::string phaseName(TouchPhase phase) {
    // The names stand in the order of the TouchPhase values, counted from 0; at() throws for a
    // value past the fourth.
    return std::array{"began", "moved", "ended", "cancelled"}.at(static_cast<std::size_t>(phase));
}

// Writes all that happens to it into a log.
class LoggingScene : public Scene {
public:
    LoggingScene(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    std::string_view name() const override { return name_; }
    void create(Group& made) override {
        view = made;
        note("create");
    }
    void didShow() override { note("didShow"); }
    void destroy() override { note("destroy"); }
    void touched(const TouchEvent& event) override { note(phaseName(event.phase)); }
    void tapped(const TapEvent& event) override { note("tap " + std::to_string(event.numTaps)); }

    Handle<Group> view;

private:
    void note(const std::string& what) { log_.push_back(name_ + " " + what); }

    std::string name_;
    // Must outlive the scene, which still writes to it in destroy().
    Log& log_;
};

// A runtime with a content area of 640 x 400 on a very long screen, showing the empty scene "scene".
class RuntimeRig : public testing::Test {
protected:
    // Entering the first scene writes to the log too, so it is emptied to let each test see just
    // its own entries.
    RuntimeRig() : view(gotoScene("scene", 0)) { log.clear(); }

    Handle<Group> gotoScene(const std::string& name, Millis time) {
        auto scene = std::make_unique<LoggingScene>(name, log);
        // The reference is taken before the pointer moves away. create() has set the view by the
        // time the runtime's gotoScene() returns, so it is read only after that call.
        const LoggingScene& shown = *scene;
        runtime.scenes().gotoScene(std::move(scene), time);
        return shown.view;
    }
    Handle<Group> showOverlay(const std::string& name, Millis time) {
        auto scene = std::make_unique<LoggingScene>(name, log);
        const LoggingScene& shown = *scene;
        runtime.scenes().showOverlay(std::move(scene), time);
        return shown.view;
    }

    // A named frame of 40 x 40.
    FrameRef frame(const std::string& name) {
        SheetDescription description{{{name, {0, 0, 40, 40}}}, 40, 40};
        return {std::make_shared<ImageSheet>(graphics.loadPicture(name), std::move(description)), 1};
    }
    Callback logs(const std::string& line) {
        return [this, line] { log.push_back(line); };
    }
    Log takeLog() { return std::exchange(log, {}); }

    void began(Point where) { runtime.touch({TouchPhase::began, where}); }
    void moved(Point where) { runtime.touch({TouchPhase::moved, where}); }
    void ended(Point where) { runtime.touch({TouchPhase::ended, where}); }
    void tap(Point where) {
        began(where);
        ended(where);
    }
    void pressBack() {
        runtime.key({"back", KeyPhase::down});
        runtime.key({"back", KeyPhase::up});
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.advance(FRAME_TIME);
        }
    }

    DrawList picture() {
        DrawList list;
        runtime.draw(list);
        return list;
    }
    Log shownFrames() const {
        Log names;
        for (const VisibleImage& image : runtime.census().images) {
            names.push_back(image.frameName);
        }
        return names;
    }

    // The order of these members matters: entering the first scene to set view needs the log, the
    // graphics and the runtime, and in destruction the log goes after the runtime, whose scenes
    // refer to it.
    Log log;
    quorble::test::FakeGraphics graphics;
    Runtime runtime{Viewport::fit({.pixelWidth = 720, .pixelHeight = 1600}, {400, 640}), graphics};
    Scheduler& scheduler = runtime.scheduler();
    Handle<Group> view;
};

MATCHER_P2(IsNear, x, y, "") {
    *result_listener << "is at " << arg.x << ", " << arg.y;
    return length(arg - Point{static_cast<double>(x), static_cast<double>(y)}) < 1e-6;
}

} // namespace platform
