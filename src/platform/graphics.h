#pragma once

#include "platform/geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The pixels of one image file, held by the back end for as long as anyone holds the picture.
class Picture {
public:
    virtual ~Picture() = default;
};
using PicturePtr = std::shared_ptr<const Picture>;

struct Font {
    // A font file name or family name; the back end finds a stand-in where it is not installed.
    std::string name;
    double size = 12;

    friend bool operator==(const Font&, const Font&) = default;
};

// What the display tree needs of the back end before anything is drawn.
class Graphics {
public:
    virtual ~Graphics() = default;

    // `path` names the base file in the resource folder; the "@2x" or "@4x" file is taken where the
    // viewport asks for it and it exists. A missing file gives a console line and an empty pointer.
    virtual PicturePtr loadPicture(const std::string& path) = 0;
    // The width of one line and the font's line height, in content units.
    virtual Size measureText(const Font& font, std::string_view line) = 0;
};

struct SheetFrame {
    std::string name;
    // The frame's pixels in the sheet.
    Bounds pixels;
    // For a trimmed frame: where those pixels sit in it (x, y) and its untrimmed size.
    std::optional<Bounds> source;

    Size size() const {
        const Bounds& whole = source ? *source : pixels;
        return {whole.width, whole.height};
    }
};

struct SheetDescription {
    std::vector<SheetFrame> frames;
    double sheetContentWidth = 0;
    double sheetContentHeight = 0;

    // `count` nameless frames of one size, left to right and row by row.
    static SheetDescription grid(Size frame, int count, Size sheet);
};

struct ImageSheet {
    PicturePtr picture;
    SheetDescription description;
};
using ImageSheetPtr = std::shared_ptr<const ImageSheet>;

// One frame of a sheet, numbered from 1. It keeps the sheet loaded. One that names no frame shows nothing.
struct FrameRef {
    ImageSheetPtr sheet;
    int number = 0;

    // Null when it names no frame.
    const SheetFrame* find() const;
    std::string_view name() const;
    // Untrimmed.
    Size size() const;
};

} // namespace platform
