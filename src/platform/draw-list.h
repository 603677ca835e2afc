#pragma once

#include "platform/geometry.h"
#include "platform/graphics.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

enum class Blend { normal, additive };

// Top-left, top-right, bottom-right and bottom-left corner of the unturned shape.
using Quad = std::array<Point, 4>;

constexpr Bounds WHOLE_PICTURE{0, 0, 1, 1};

struct DrawPicture {
    PicturePtr picture;
    // The part of the picture, in fractions of its size.
    Bounds region;
    Quad quad;

    friend bool operator==(const DrawPicture&, const DrawPicture&) = default;
};

struct DrawTriangles {
    std::vector<Point> corners;

    static DrawTriangles filling(const Quad& q) { return {{q[0], q[1], q[2], q[0], q[2], q[3]}}; }
    friend bool operator==(const DrawTriangles&, const DrawTriangles&) = default;
};

// One line of text, filling a quad of the size that `measureText` gave, times any scale.
struct DrawText {
    Font font;
    std::string line;
    bool isBold = false;
    Quad quad;

    friend bool operator==(const DrawText&, const DrawText&) = default;
};

using DrawShape = std::variant<DrawPicture, DrawTriangles, DrawText>;

struct DrawCommand {
    DrawShape shape;
    Color color;
    Blend blend = Blend::normal;
    std::optional<Bounds> clip;

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

// A frame as plain data, bottom to top, in content coordinates. Equal lists give equal pictures, which is
// how the window knows that it need not draw.
using DrawList = std::vector<DrawCommand>;

} // namespace platform
