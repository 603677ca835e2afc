#pragma once

#include "platform/console.h"
#include "platform/device.h"
#include "platform/draw-list.h"
#include "platform/graphics.h"

#include <filesystem>
#include <memory>

namespace platform {

// Draws as the window does, but into files and without a display. It costs next to nothing until the
// first picture is written.
class Offscreen {
public:
    Offscreen(std::filesystem::path resourceFolder, Viewport viewport, Console& console);
    ~Offscreen();

    Graphics& graphics();
    // The picture has the viewport's screen size. A failure gives a console line and false.
    bool writePng(const DrawList& list, const std::filesystem::path& file);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
