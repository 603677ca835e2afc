#pragma once

#include "platform/geometry.h"
#include "platform/graphics.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class Align { left, center };

struct TextStyle {
    Font font;
    Color color;
    // Lines wrap at this width, which is then the object's width.
    std::optional<double> width;
    Align align = Align::center;
};

struct TextLook {
    bool isBold = false;
    // Without one, the colour of the text as a whole.
    std::optional<Color> color;

    friend bool operator==(const TextLook&, const TextLook&) = default;
};

struct TextSpan {
    std::string text;
    TextLook look;
};

// The text between two line breaks.
struct TextBlock {
    std::vector<TextSpan> spans;
    bool hasGapAbove = false;
};

// A piece of one line in one look.
struct TextRun {
    TextSpan span;
    // From the top-left corner of the whole text.
    Bounds area;
};

struct TextLayout {
    std::vector<TextRun> runs;
    Size size;
};

// Lines break at blanks, and inside a word only when it is wider than a line.
TextLayout layOutText(Graphics& graphics, const std::vector<TextBlock>& blocks, const TextStyle& style);

} // namespace platform
