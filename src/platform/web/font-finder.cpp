#include "platform/sdl/font-finder.h"

#include <array>
#include <string_view>

namespace platform {

namespace {

// The page brings the fonts that the game uses, as there is no font service to ask.
constexpr std::string_view BUNDLED_FOLDER = "/fonts/";

struct Bundled {
    std::string_view family;
    std::string_view file;
};

constexpr std::array BUNDLED{
    Bundled{"Yanone Kaffeesatz", "YanoneKaffeesatz-Bold.otf"},
    Bundled{"Quicksand", "Quicksand-Bold.ttf"},
};

} // namespace

class FontFinder::Impl {};

FontFinder::FontFinder() = default;

FontFinder::~FontFinder() = default;

// Every family gets the nearest of the few there are: the first, unless it is another of them.
FontFile FontFinder::find(const std::string& family, FontWeight /*weight*/) const {
    for (const Bundled& bundled : BUNDLED) {
        if (bundled.family == family) {
            return {std::string(BUNDLED_FOLDER) + std::string(bundled.file), true};
        }
    }
    return {std::string(BUNDLED_FOLDER) + std::string(BUNDLED.back().file), false};
}

} // namespace platform
