/*
 * Drives a whole game by hand: callers send touches, taps and keys, and of these methods only wait
 * advances the clock. press looks up a visible image by name and taps its middle through the same
 * path as any other touch, so input takes no game time.
 */
#include "rig/rig.h"

#include "main/state-report.h"

namespace quorble {

// Members are built in the order of their declaration, which must stay: the runtime needs the
// screen's graphics, and the audio the runtime's scheduler.
Rig::Rig(const LaunchOptions& options, std::ostream& log)
    : console(log),
      screen(options.resourceFolder, viewportOf(options.device), console),
      runtime(viewportOf(options.device), screen.graphics()),
      audio(runtime.scheduler(), options.resourceFolder, console),
      game(options, {runtime, screen.graphics(), audio, system, console}) {}

// Each frame is measured against the clock, so that rounding never leaves the wait a hair short.
void Rig::wait(Millis time) {
    const Scheduler& clock = runtime.scheduler();
    const Millis end = clock.now() + time;
    bool isLastFrame = false;
    while (!isLastFrame && !runtime.isSuspended() && !runtime.hasExited()) {
        // A wait of two and a half frames advances by two whole frames, then by half a one. A wait
        // of zero still advances once, by nothing.
        isLastFrame = end - clock.now() <= platform::FRAME_TIME;
        runtime.advance(isLastFrame ? end - clock.now() : platform::FRAME_TIME);
    }
}

void Rig::touch(platform::TouchPhase phase, Point point) {
    runtime.touch({phase, game.vek.centerPos(point)});
}

void Rig::tap(Point point) {
    touch(platform::TouchPhase::began, point);
    touch(platform::TouchPhase::ended, point);
}

bool Rig::press(std::string_view frame) {
    const auto centre = findFrame(frame);
    if (centre) {
        tap(*centre);
    }
    return centre.has_value();
}

void Rig::pressBackKey() {
    runtime.key({"back", platform::KeyPhase::down});
    runtime.key({"back", platform::KeyPhase::up});
}

bool Rig::writeScreenshot(const std::filesystem::path& file) {
    platform::DrawList picture;
    runtime.draw(picture);
    return screen.writePng(picture, file);
}

std::string_view Rig::scene() {
    return sceneName(runtime);
}

std::optional<std::string> Rig::overlay() {
    return overlayId(runtime);
}

std::optional<Point> Rig::findFrame(std::string_view frame) {
    // Unqualified, the name would find this member and not the free function.
    return quorble::findFrame(game, runtime, frame);
}

} // namespace quorble
