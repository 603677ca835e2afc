#pragma once

#include "platform/console.h"
#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "platform/sdl/picture-files.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

struct WindowConfig {
    std::string title;
    // In the resource folder.
    std::string iconPath;
    std::filesystem::path resourceFolder;
    Viewport viewport;
    PictureFormat pictureFormat = PictureFormat::asNamed;
};

// The desktop window that stands in for a device's screen.
class Window {
public:
    // Throws std::runtime_error, with a line fit for the player, when there is no display.
    Window(WindowConfig config, Console& console);
    ~Window();

    Graphics& graphics();
    // Feeds the app real time and input, and shows its picture, until it has exited.
    void run(Runtime& runtime);
    // What a frame does with the player's touches, clicks and keys: while the app is not ready for them, they
    // are thrown away, as a touch that began then must not act later by itself.
    enum class Input { take, drop };
    // One frame of `run`, without waiting for the next, for hosts that call each frame themselves. False once
    // the app has exited.
    bool runFrame(Runtime& runtime, Input input);
    // Whether such a host may leave out this frame, as the app has nothing to do before a later one and no
    // input has come. Then the next frame brings all the time that has passed.
    bool canSkipFrame(Runtime& runtime);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
