#pragma once

#include "platform/display.h"
#include "platform/text-layout.h"

#include <optional>
#include <string>

namespace platform {

// What plain and rich text share: laid-out lines that fill the object's bounds.
class TextObject : public DisplayObject {
public:
    // Without any markup; a line break reads as "\n".
    const std::string& text() const { return text_; }
    Size size() const override { return layout_.size; }
    std::string_view shownText() const override { return text_; }

protected:
    TextObject(Graphics& graphics, TextStyle style);

    void show(const std::vector<TextBlock>& blocks);

private:
    void paint(const Placement& placement, DrawList& list) const override;

    Graphics& graphics_;
    TextStyle style_;
    std::string text_;
    TextLayout layout_;
};

// Plain text; "\n" starts a new line.
class Text : public TextObject {
public:
    Text(Graphics& graphics, std::string text, TextStyle style);

    void setText(std::string text);
};

// Wrapped text with simple HTML markup: <br/>, <p>, <b> and <font color="#rrggbb">. Runs of white space
// count as one blank. Its position is its top-left corner.
class RichText : public TextObject {
public:
    RichText(Graphics& graphics, std::string_view markup, TextStyle style);

    Bounds localBounds() const override { return {0, 0, size().width, size().height}; }
};

} // namespace platform
