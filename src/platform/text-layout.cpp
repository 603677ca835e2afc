/*
 * Lays text out in two stages. `LineBreaker` cuts each block into lines by measuring ever longer
 * candidates, and `stack` puts the lines under one another while the total size builds up. Centred
 * lines are moved to their final place only once the full width is settled. A line holds a run for
 * each span that has text in it.
 */
#include "platform/text-layout.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// In line heights.
constexpr double PARAGRAPH_GAP = 0.5;

// In UTF-8 every byte after a character's first has the form 10xxxxxx: of C3 A9, only A9
// continues.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0U) == 0x80U;
}

// Breaks one block into lines. Places in it are byte offsets into its spans laid end to end.
class LineBreaker {
public:
    // The block and the style are kept by reference and must outlive the breaker.
    LineBreaker(Graphics& graphics, const TextBlock& block, const TextStyle& style)
        : graphics_(graphics), block_(block), style_(style) {
        for (const TextSpan& span : block.spans) {
            text_ += span.text;
        }
    }

    std::vector<TextLayout> lines() const {
        std::vector<TextLayout> result;
        // An empty block still yields one line, and `layOutText` counts on that when it takes
        // `lines.front()`.
        for (std::size_t begin = 0; begin < text_.size() || result.empty();) {
            const std::size_t end = lineEnd(begin);
            result.push_back(line(begin, end));
            // Blanks at a break belong to neither line. When nothing but blanks is left this is
            // `npos`, which ends the loop.
            begin = text_.find_first_not_of(' ', end);
        }
        return result;
    }

private:
    TextLayout line(std::size_t begin, std::size_t end) const {
        TextLayout result;
        std::size_t spanBegin = 0;
        for (const TextSpan& span : block_.spans) {
            // Clips each span to the line: of "ab" and "cde", the line from 1 to 4 takes "b" and
            // "cd".
            const std::size_t from = std::max(begin, spanBegin);
            spanBegin += span.text.size();
            if (const std::size_t to = std::min(end, spanBegin); from < to) {
                append(result, {text_.substr(from, to - from), span.look});
            }
        }
        if (result.runs.empty()) {
            result.size.height = graphics_.measureText(style_.font, " ").height;
        }
        return result;
    }

    void append(TextLayout& line, TextSpan span) const {
        const Size size = graphics_.measureText(style_.font, span.text);
        line.runs.push_back({std::move(span), {line.size.width, 0, size.width, size.height}});
        line.size = {line.size.width + size.width, std::max(line.size.height, size.height)};
    }

    std::size_t lineEnd(std::size_t begin) const {
        if (!style_.width || begin == text_.size()) {
            return text_.size();
        }
        const std::size_t words = longestFit(begin, &LineBreaker::wordEnd);
        if (words > begin) {
            return words;
        }
        // The first word alone is too wide, so it is cut between characters. At least one is taken
        // even if it does not fit, or `lines` would never move on.
        return std::max(longestFit(begin, &LineBreaker::characterEnd), characterEnd(begin));
    }

    std::size_t longestFit(std::size_t begin, std::size_t (LineBreaker::*step)(std::size_t) const) const {
        std::size_t end = begin;
        while (end < text_.size()) {
            const std::size_t next = (this->*step)(end);
            if (line(begin, next).size.width > style_.width) {
                break;
            }
            end = next;
        }
        return end;
    }

    std::size_t wordEnd(std::size_t from) const {
        // In "one two", 0 leads to 3 and 3 to 7: the blanks before a word are measured with it.
        // Where no blank follows, `npos` is cut to the length of the text.
        return std::min(text_.find(' ', text_.find_first_not_of(' ', from)), text_.size());
    }

    std::size_t characterEnd(std::size_t from) const {
        std::size_t end = from + 1;
        while (end < text_.size() && continuesCharacter(text_[end])) {
            ++end;
        }
        return end;
    }

    Graphics& graphics_;
    const TextBlock& block_;
    const TextStyle& style_;
    std::string text_;
};

// Each line is stacked about x = 0 or from it, since the width of the whole is not yet known.
void stack(TextLayout& text, TextLayout line, Align align) {
    for (TextRun& run : line.runs) {
        run.area.x -= align == Align::center ? line.size.width / 2 : 0;
        run.area.y = text.size.height;
        text.runs.push_back(std::move(run));
    }
    text.size = {std::max(text.size.width, line.size.width), text.size.height + line.size.height};
}

} // namespace

TextLayout layOutText(Graphics& graphics, const std::vector<TextBlock>& blocks, const TextStyle& style) {
    TextLayout text;
    for (const TextBlock& block : blocks) {
        std::vector<TextLayout> lines = LineBreaker(graphics, block, style).lines();
        text.size.height += block.hasGapAbove ? lines.front().size.height * PARAGRAPH_GAP : 0;
        for (TextLayout& line : lines) {
            stack(text, std::move(line), style.align);
        }
    }
    text.size.width = style.width.value_or(text.size.width);
    for (TextRun& run : text.runs) {
        run.area.x += style.align == Align::center ? text.size.width / 2 : 0;
    }
    return text;
}

} // namespace platform
