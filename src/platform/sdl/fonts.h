#pragma once

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/sdl/font-finder.h"
#include "platform/sdl/handles.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The height of a line box, in font sizes. Capitals stand in the middle of it.
constexpr double LINE_HEIGHT = 1.1;

// One line of text in white.
struct LineImage {
    // Empty when there is nothing to show.
    SurfacePtr surface;
    // Pixels from the top of the surface to the middle of the line box.
    double middle = 0;
};

// Finds installed fonts by name, and measures and rasterises lines in them. Each font file is read once.
class Fonts {
public:
    explicit Fonts(Console& console);
    ~Fonts();

    // The same at every output resolution.
    Size measure(const Font& font, std::string_view line);
    LineImage rasterise(const std::string& fontName, double pixelSize, const std::string& line);

private:
    class Face;

    // Nothing on a system without any font.
    Face* face(const std::string& name);
    Face* openFace(const std::string& name);

    Console& console_;
    std::unique_ptr<FontFinder> finder_;
    std::map<std::string, std::unique_ptr<Face>> facesByFile_;
    std::map<std::string, Face*> facesByName_;
};

} // namespace platform
