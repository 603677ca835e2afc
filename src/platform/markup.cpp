/*
 * Turns text with simple tags and entities into blocks of spans, each span with one look. The
 * reader takes one token at a time from the front: a tag changes the bold depth, the colour stack
 * or the current block, and other text joins the last block in the look then in force. White space
 * is only noted and written before the next text, so a run of it becomes one space and none starts
 * or ends a line.
 */
#include "platform/markup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace platform {

namespace {

struct Entity {
    std::string_view code;
    std::string_view text;
};

constexpr std::array ENTITIES{Entity{"&amp;", "&"},   Entity{"&lt;", "<"},   Entity{"&gt;", ">"},
                              Entity{"&quot;", "\""}, Entity{"&apos;", "'"}, Entity{"&nbsp;", "\xc2\xa0"}};

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// In lower case; that of a closing tag starts with "/". Empty when the text starts with no tag.
std::string tagName(std::string_view text) {
    if (!text.starts_with('<') || text.find('>') == std::string_view::npos) {
        return {};
    }
    std::string name = text[1] == '/' ? "/" : "";
    // Starts behind "<" or "</" and ends at the ">" found above at the latest, so it cannot run
    // past the text. "< 3 >" gives no name and stays ordinary text.
    for (std::size_t i = name.size() + 1; isLetter(text[i]); ++i) {
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    }
    return name;
}

std::optional<Color> colorIn(std::string_view tag) {
    constexpr std::size_t DIGITS = 6;
    const std::size_t hash = tag.find('#');
    if (hash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = tag.substr(hash + 1, DIGITS);
    unsigned rgb = 0;
    const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), rgb, 16).ptr;
    // Needs six hex digits: "#ff8000" gives 1, about 0.5 and 0, while "#fff" gives no colour.
    if (static_cast<std::size_t>(end - digits.data()) != DIGITS) {
        return std::nullopt;
    }
    const auto channel = [rgb](unsigned shift) { return ((rgb >> shift) & 0xffU) / 255.0; };
    return Color{channel(16), channel(8), channel(0)};
}

class MarkupReader {
public:
    std::vector<TextBlock> read(std::string_view markup) {
        while (!markup.empty()) {
            // Each token takes at least one byte, so the loop ends.
            markup.remove_prefix(readToken(markup));
        }
        // Removes one empty line at the end: "a<br><br>" leaves "a" and one empty block, and empty
        // markup leaves no blocks.
        if (isLineEmpty()) {
            blocks_.pop_back();
        }
        return std::move(blocks_);
    }

private:
    // The number of bytes taken.
    std::size_t readToken(std::string_view rest) {
        if (const std::string name = tagName(rest); !name.empty()) {
            const std::string_view tag = rest.substr(0, rest.find('>') + 1);
            applyTag(name, tag);
            return tag.size();
        }
        for (const Entity& entity : ENTITIES) {
            if (rest.starts_with(entity.code)) {
                write(entity.text);
                return entity.code.size();
            }
        }
        if (std::isspace(static_cast<unsigned char>(rest.front())) != 0) {
            owesBlank_ = true;
        } else {
            // Characters of several bytes pass through byte by byte and stay whole, since the look
            // cannot change between them.
            write(rest.substr(0, 1));
        }
        return 1;
    }

    void applyTag(std::string_view name, std::string_view tag) {
        if (name == "br") {
            blocks_.emplace_back();
        } else if (name == "p" || name == "/p") {
            breakParagraph();
        } else if (name == "b") {
            ++boldDepth_;
        } else if (name == "/b") {
            // A stray closing tag must not cancel a later opening one.
            boldDepth_ = std::max(boldDepth_ - 1, 0);
        } else if (name == "font") {
            const auto color = colorIn(tag);
            // Without a readable colour the outer one is pushed again, so that the closing tag has
            // its own entry to take off.
            colors_.push_back(color ? color : colors_.back());
        } else if (name == "/font" && colors_.size() > 1) {
            colors_.pop_back();
        }
    }

    void breakParagraph() {
        // An empty line is reused, so "</p><p>" makes one break and not two.
        if (!isLineEmpty()) {
            blocks_.emplace_back();
        }
        blocks_.back().hasGapAbove = blocks_.size() > 1;
    }

    void write(std::string_view text) {
        std::vector<TextSpan>& spans = blocks_.back().spans;
        if (std::exchange(owesBlank_, false) && !spans.empty()) {
            // The blank goes to the span before it: "a <b>b" gives a plain "a " and a bold "b".
            spans.back().text += ' ';
        }
        const TextLook look{.isBold = boldDepth_ > 0, .color = colors_.back()};
        if (spans.empty() || spans.back().look != look) {
            spans.push_back({.look = look});
        }
        spans.back().text += text;
    }

    bool isLineEmpty() const { return blocks_.back().spans.empty(); }

    std::vector<TextBlock> blocks_{TextBlock{}};
    std::vector<std::optional<Color>> colors_{std::nullopt};
    int boldDepth_ = 0;
    bool owesBlank_ = false;
};

} // namespace

std::vector<TextBlock> parseMarkup(std::string_view markup) {
    return MarkupReader().read(markup);
}

} // namespace platform
