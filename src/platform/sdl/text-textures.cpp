/*
 * Keeps the texture of each line of text by size, text and font, so that a line is rasterised only
 * when it is not in the cache. Each get stamps its entry with the current frame, and endFrame uses
 * the stamps to decide what may go.
 */
#include "platform/sdl/text-textures.h"

#include "platform/sdl/picture-textures.h"

namespace platform {

namespace {

constexpr std::size_t MAX_LINES = 256;
constexpr double MAX_PIXELS = 1'500'000;

} // namespace

const TextTexture& TextTextures::get(const std::string& fontName, double pixelSize, const std::string& line) {
    // The tie holds references, so a hit copies no strings.
    auto found = entries_.find(std::tie(pixelSize, line, fontName));
    if (found == entries_.end()) {
        // An empty result is kept too, so a line without an image is not rasterised again in each
        // frame.
        found =
            entries_.emplace(Key(pixelSize, line, fontName), Entry{make(fontName, pixelSize, line)}).first;
    }
    found->second.lastFrame = frame_;
    return found->second.text;
}

void TextTextures::endFrame() {
    if (isOverfull()) {
        // This must come before the frame number rises, or every entry would look unused.
        std::erase_if(entries_, [this](const auto& entry) { return entry.second.lastFrame != frame_; });
    }
    ++frame_;
}

TextTexture TextTextures::make(const std::string& fontName, double pixelSize, const std::string& line) {
    const LineImage image = fonts_.rasterise(fontName, pixelSize, line);
    if (!image.surface) {
        return {};
    }
    const double width = image.surface->w;
    const double height = image.surface->h;
    // An image 200 wide and 40 high with its middle at 22 gets the bounds -100, -22, 200, 40.
    return {makeTexture(renderer_, *image.surface), {-width / 2, -image.middle, width, height}};
}

bool TextTextures::isOverfull() const {
    double pixels = 0;
    for (const auto& [key, entry] : entries_) {
        pixels += entry.text.pixels.width * entry.text.pixels.height;
    }
    return entries_.size() > MAX_LINES || pixels > MAX_PIXELS;
}

} // namespace platform
