#include "platform/sdl/fonts.h"

#include "platform/files.h"

#include <SDL_ttf.h>

#include <cmath>
#include <utility>

namespace platform {

namespace {

using FontPtr = Owned<TTF_Font, TTF_CloseFont>;

// Lines are measured at one large size, where rounding to pixels no longer counts.
constexpr double MEASURING_PIXEL_SIZE = 512;
// The library takes whole point sizes; at 9 dots an inch a point is an eighth of a pixel.
constexpr unsigned DOTS_PER_INCH = 9;
constexpr double POINTS_PER_PIXEL = 72.0 / DOTS_PER_INCH;
constexpr std::size_t MAX_OPEN_SIZES = 24;
// On a system without any font, in font sizes.
constexpr double ASSUMED_LETTER_WIDTH = 0.5;

struct Family {
    std::string name;
    FontWeight weight = FontWeight::regular;
};

// The fonts that apps ask for are not free. Layouts are made for these stand-ins, so they are taken even
// where the real ones are installed.
Family familyFor(const std::string& name) {
    if (name == "Impact.ttf" || name == "Impact") {
        return {"Yanone Kaffeesatz", FontWeight::bold};
    }
    if (name == "arial-rounded.ttf" || name == "Arial Rounded MT Bold" || name == "system") {
        return {"Quicksand", FontWeight::bold};
    }
    return {name.ends_with(".ttf") ? name.substr(0, name.rfind('.')) : name};
}

// One use of the font library, which counts its uses.
struct FontLibraryUse {
    FontLibraryUse() { TTF_Init(); }
    FontLibraryUse(const FontLibraryUse&) = delete;
    FontLibraryUse& operator=(const FontLibraryUse&) = delete;
    ~FontLibraryUse() { TTF_Quit(); }
};

} // namespace

// One font file, in memory, and the sizes that are open in it.
class Fonts::Face {
public:
    explicit Face(std::string bytes) : bytes_(std::move(bytes)), measuring_(open(MEASURING_PIXEL_SIZE)) {
        int top = 0;
        if (measuring_) {
            TTF_GlyphMetrics(measuring_.get(), 'H', nullptr, nullptr, nullptr, &top, nullptr);
        }
        capitalHeight_ = top / MEASURING_PIXEL_SIZE;
    }

    bool isUsable() const { return measuring_ != nullptr; }

    // In font sizes.
    double width(const std::string& line) {
        int pixels = 0;
        TTF_SizeUTF8(measuring_.get(), line.c_str(), &pixels, nullptr);
        return pixels / MEASURING_PIXEL_SIZE;
    }

    LineImage rasterise(double pixelSize, const std::string& line) {
        constexpr SDL_Color WHITE{255, 255, 255, 255};
        TTF_Font* font = atSize(pixelSize);
        if (!font) {
            return {};
        }
        return {SurfacePtr(TTF_RenderUTF8_Blended(font, line.c_str(), WHITE)),
                TTF_FontAscent(font) - capitalHeight_ * pixelSize / 2};
    }

private:
    FontPtr open(double pixelSize) const {
        const int points = static_cast<int>(std::lround(pixelSize * POINTS_PER_PIXEL));
        SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
        return FontPtr(TTF_OpenFontDPIRW(source, SDL_TRUE, points, DOTS_PER_INCH, DOTS_PER_INCH));
    }

    TTF_Font* atSize(double pixelSize) {
        if (const auto found = sizes_.find(pixelSize); found != sizes_.end()) {
            return found->second.get();
        }
        if (sizes_.size() == MAX_OPEN_SIZES) {
            sizes_.clear();
        }
        const FontPtr& font = sizes_[pixelSize] = open(pixelSize);
        if (font) {
            // Letters placed between pixels keep a line as wide as it was measured.
            TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT_SUBPIXEL);
        }
        return font.get();
    }

    FontLibraryUse library_;
    std::string bytes_;
    FontPtr measuring_;
    double capitalHeight_ = 0;
    std::map<double, FontPtr> sizes_;
};

Fonts::Fonts(Console& console) : console_(console) {}

Fonts::~Fonts() = default;

Size Fonts::measure(const Font& font, std::string_view line) {
    Face* found = face(font.name);
    const double width =
        found ? found->width(std::string(line)) : ASSUMED_LETTER_WIDTH * static_cast<double>(line.size());
    return {width * font.size, LINE_HEIGHT * font.size};
}

LineImage Fonts::rasterise(const std::string& fontName, double pixelSize, const std::string& line) {
    Face* found = face(fontName);
    return found ? found->rasterise(pixelSize, line) : LineImage{};
}

Fonts::Face* Fonts::face(const std::string& name) {
    const auto [entry, isNew] = facesByName_.try_emplace(name);
    if (isNew) {
        entry->second = openFace(name);
    }
    return entry->second;
}

Fonts::Face* Fonts::openFace(const std::string& name) {
    if (!finder_) {
        finder_ = std::make_unique<FontFinder>();
    }
    const Family family = familyFor(name);
    const FontFile match = finder_->find(family.name, family.weight);
    std::unique_ptr<Face>& found = facesByFile_[match.path];
    if (!found) {
        found = std::make_unique<Face>(readFile(match.path).value_or(""));
    }
    if (!match.isOfFamily || !found->isUsable()) {
        console_.print("WARNING: the font " + family.name + " is not installed");
    }
    return found->isUsable() ? found.get() : nullptr;
}

} // namespace platform
