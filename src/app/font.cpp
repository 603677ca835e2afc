/*
 * Translates a font file's name into the name that the device expects. Android and WinPhone get
 * the file name back unchanged, even for an unlisted file, while other platforms get a family name
 * from a fixed table.
 */
#include "app/font.h"

namespace quorble::gameFont {

namespace {

struct FontFamily {
    std::string_view fileName;
    std::string_view familyName;
};

constexpr FontFamily FAMILIES[] = {
    {"arial-rounded.ttf", "Arial Rounded MT Bold"},  {"DejaVuSans.ttf", "DejaVu Sans"},
    {"DroidSansFallback.ttf", "Doid Sans Fallback"}, {"VeraMoBd.ttf", "Bitstream Vera Sans Mono Bold"},
    {"VeraMono.ttf", "Bitstream Vera Sans Mono"},    {"Impact.ttf", "Impact"},
};

} // namespace

std::optional<std::string> getFontName(const DeviceConfig& device, std::string_view fileName) {
    if (device.isAndroid() || device.isWinPhone()) {
        return std::string(fileName);
    }
    // The match is exact and heeds case: "Impact.ttf" gives "Impact", but "impact.ttf" gives
    // nothing.
    for (const FontFamily& family : FAMILIES) {
        if (family.fileName == fileName) {
            return std::string(family.familyName);
        }
    }
    return std::nullopt;
}

} // namespace quorble::gameFont
