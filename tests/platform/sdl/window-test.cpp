#include "platform/sdl/window.h"

#include "platform/sdl/fixtures.h"
#include "platform/sdl/frame-pacer.h"
#include "platform/sdl/window-input.h"
#include "support/fake-graphics.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sstream>

namespace quorble::test {
namespace {

using namespace platform;
using testing::ElementsAre;

TEST(FramePacerTest, ASleepIsTimePassedButAStallIsNot) {
    FramePacer pacer(0);
    EXPECT_EQ(pacer.planWaking(400), 400);
    EXPECT_EQ(pacer.beginFrame(401), 401);
    pacer.planWaking(std::nullopt);
    EXPECT_EQ(pacer.beginFrame(701), 300);
    pacer.planWaking(0);
    EXPECT_LE(pacer.beginFrame(5000), 100);
    EXPECT_GE(pacer.earliestFrame(), 5000 + FRAME_TIME);
}

TEST(FramePacerTest, LateWakingStillGivesSixtyFramesASecond) {
    FramePacer pacer(0);
    int frames = 0;
    for (Millis now = 0; now < 10'000; ++frames) {
        pacer.beginFrame(now);
        now = std::max(pacer.planWaking(10), pacer.earliestFrame()) + 1;
    }
    EXPECT_NEAR(frames, 600, 1);
}

class RecordingScene : public Scene {
public:
    explicit RecordingScene(std::vector<std::string>& seen) : seen_(seen) {}

    std::string_view name() const override { return "recording"; }
    void create(Group&) override {}
    void touched(const TouchEvent& event) override {
        constexpr std::array PHASES = {"began", "moved", "ended", "cancelled"};
        seen_.push_back(std::string(PHASES.at(static_cast<std::size_t>(event.phase))) + " " +
                        std::to_string(std::lround(event.position.x)) + " " +
                        std::to_string(std::lround(event.position.y)));
    }

private:
    std::vector<std::string>& seen_;
};

// The window has 4 pixels a unit, and a bar of 100 pixels at each side.
class WindowInputTest : public testing::Test {
protected:
    WindowInputTest() {
        runtime.scenes().gotoScene(std::make_unique<RecordingScene>(seen));
        runtime.advance(FRAME_TIME);
    }

    void send(const SDL_Event& event) { input.handle(event, {600, 200}); }
    void move(int x, int y) { send({.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y}}); }
    void button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
        send({.button = {.type = type, .button = which, .x = x, .y = y}});
    }
    void finger(Uint32 type, SDL_FingerID id, float x) {
        send({.tfinger = {.type = type, .fingerId = id, .x = x, .y = 0.5}});
    }
    void window(Uint8 change) { send({.window = {.type = SDL_WINDOWEVENT, .event = change}}); }

    std::vector<std::string> seen;
    FakeGraphics graphics;
    Runtime runtime{smallViewport(), graphics};
    WindowInput input{runtime};
};

TEST_F(WindowInputTest, ADragBeginsOnThePictureWithTheLeftButtonAndMayLeaveIt) {
    button(SDL_MOUSEBUTTONDOWN, 50, 40);
    move(200, 40);
    button(SDL_MOUSEBUTTONUP, 200, 40);
    button(SDL_MOUSEBUTTONDOWN, 200, 40, SDL_BUTTON_RIGHT);
    button(SDL_MOUSEBUTTONDOWN, 140, 40);
    move(-20, 80);
    button(SDL_MOUSEBUTTONUP, -20, 80);
    move(300, 80);
    EXPECT_THAT(seen, ElementsAre("began 10 10", "moved -30 20", "ended -30 20"));
}

TEST_F(WindowInputTest, OnlyTheFirstFingerCountsAndMinimisingCancelsIt) {
    finger(SDL_FINGERDOWN, 7, 0.5);
    finger(SDL_FINGERDOWN, 8, 0.3F);
    finger(SDL_FINGERUP, 8, 0.3F);
    move(140, 40);
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(runtime.isSuspended());
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(runtime.isSuspended());
    finger(SDL_FINGERUP, 7, 0.5);
    EXPECT_THAT(seen, ElementsAre("began 50 25", "cancelled 50 25"));
}

// The finger's 44 points are 11 units here.
TEST_F(WindowInputTest, AFingerTakesASmallTargetFromTwentyPointsAwayAndAMouseOnlyOnIt) {
    auto& target = runtime.scenes().inputTarget().view->addAt<Rectangle>({50, 25}, Size{2, 2}, Color{});
    target.onTouch = [this](const TouchEvent& event) {
        if (event.phase == TouchPhase::began) {
            seen.emplace_back("target");
        }
    };
    for (const float x : {320.0F, 324.0F}) {
        finger(SDL_FINGERDOWN, 1, x / 600);
        finger(SDL_FINGERUP, 1, x / 600);
    }
    button(SDL_MOUSEBUTTONDOWN, 320, 100);
    button(SDL_MOUSEBUTTONUP, 320, 100);
    EXPECT_THAT(seen, ElementsAre("target", "began 56 25", "ended 56 25", "began 55 25", "ended 55 25"));
}

TEST_F(WindowInputTest, EscapeIsBackAndDoesNotRepeat) {
    const Lifetime listening;
    runtime.onKey(listening, [this](const KeyEvent& event) {
        seen.push_back(event.keyName + (event.phase == KeyPhase::down ? " down" : " up"));
        return true;
    });
    send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}});
    send({.key = {.type = SDL_KEYDOWN, .repeat = 1, .keysym = {.sym = SDLK_ESCAPE}}});
    send({.key = {.type = SDL_KEYUP, .keysym = {.sym = SDLK_SPACE}}});
    EXPECT_THAT(seen, ElementsAre("back down", "space up"));
}

TEST(WindowTest, RefusesToRunUnseen) {
    const ScopedVariable driver("SDL_VIDEODRIVER", nullptr);
    const ScopedVariable x11("DISPLAY", nullptr);
    const ScopedVariable wayland("WAYLAND_DISPLAY", "no-such-display");
    std::ostringstream log;
    Console console(log);
    EXPECT_THROW(Window({.viewport = smallViewport()}, console), std::runtime_error);
}

// A window of the driver that needs no display, and the app in it.
class DummyWindowTest : public testing::Test {
protected:
    ScopedVariable driver{"SDL_VIDEODRIVER", "dummy"};
    std::ostringstream log;
    Console console{log};
    Window window{{.viewport = smallViewport()}, console};
    Runtime runtime{smallViewport(), window.graphics()};
};

TEST_F(DummyWindowTest, RunsTimersUntilItIsToldToTerminate) {
    const Lifetime running;
    runtime.scheduler().startTimer(running, 150, [] { std::raise(SIGTERM); });
    window.run(runtime);
    EXPECT_TRUE(runtime.hasExited());
    EXPECT_GE(runtime.scheduler().now(), 150);
}

// A host that is not ready for the player throws touches away, and a touch that began then stays thrown away.
TEST_F(DummyWindowTest, DropsTheTouchesOfFramesThatTakeNone) {
    std::vector<std::string> seen;
    runtime.scenes().gotoScene(std::make_unique<RecordingScene>(seen));
    const auto finger = [](Uint32 type, SDL_FingerID id) {
        SDL_Event event{.tfinger = {.type = type, .fingerId = id, .x = 0.5, .y = 0.5}};
        SDL_PushEvent(&event);
    };

    finger(SDL_FINGERDOWN, 1);
    finger(SDL_FINGERDOWN, 2);
    ASSERT_TRUE(window.runFrame(runtime, Window::Input::drop));
    finger(SDL_FINGERUP, 2);
    finger(SDL_FINGERMOTION, 1);
    finger(SDL_FINGERUP, 1);
    finger(SDL_FINGERDOWN, 3);
    finger(SDL_FINGERUP, 3);
    ASSERT_TRUE(window.runFrame(runtime, Window::Input::take));

    EXPECT_THAT(seen, ElementsAre("began 50 25", "ended 50 25"));
}

} // namespace
} // namespace quorble::test
