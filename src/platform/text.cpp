/*
 * Shows plain and marked-up text through one base. `Text` splits at line breaks and `RichText` has
 * its markup parsed, both into blocks; `show` keeps the joined text and its layout in step, and
 * `paint` draws the runs of that layout.
 */
#include "platform/text.h"

#include "platform/markup.h"

#include <utility>

namespace platform {

namespace {

// "a\n\nb" gives "a", "" and "b". Each break opens another block, so even an empty text has one.
std::vector<TextBlock> splitLines(std::string text) {
    std::vector<TextBlock> blocks;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n')) {
        blocks.push_back({.spans = {{.text = text.substr(0, end)}}});
        text.erase(0, end + 1);
    }
    blocks.push_back({.spans = {{.text = std::move(text)}}});
    return blocks;
}

std::string joinLines(const std::vector<TextBlock>& blocks) {
    std::string text;
    for (const TextBlock& block : blocks) {
        text += &block == &blocks.front() ? "" : "\n";
        for (const TextSpan& span : block.spans) {
            text += span.text;
        }
    }
    return text;
}

} // namespace

TextObject::TextObject(Graphics& graphics, TextStyle style) : graphics_(graphics), style_(std::move(style)) {
    fill = style_.color;
}

void TextObject::show(const std::vector<TextBlock>& blocks) {
    text_ = joinLines(blocks);
    layout_ = layOutText(graphics_, blocks, style_);
}

void TextObject::paint(const Placement& placement, DrawList& list) const {
    const Bounds bounds = localBounds();
    for (const auto& [span, area] : layout_.runs) {
        // Runs are measured from the text's top-left corner, so they are moved to where the
        // object's own bounds begin.
        const Quad quad =
            placement.transform.corners({bounds.x + area.x, bounds.y + area.y, area.width, area.height});
        Color color = span.look.color.value_or(fill);
        // The opacity is always the fill's, so that a coloured span fades with the rest.
        color.a = fill.a;
        paintShape(DrawText{style_.font, span.text, span.look.isBold, quad}, color, placement, list);
    }
}

Text::Text(Graphics& graphics, std::string text, TextStyle style) : TextObject(graphics, std::move(style)) {
    show(splitLines(std::move(text)));
}

void Text::setText(std::string text) {
    // `joinLines` undoes `splitLines`, so this compares with the text last set, and an unchanged
    // one costs no new layout.
    if (text != this->text()) {
        show(splitLines(std::move(text)));
    }
}

RichText::RichText(Graphics& graphics, std::string_view markup, TextStyle style)
    : TextObject(graphics, std::move(style)) {
    show(parseMarkup(markup));
}

} // namespace platform
