#include "platform/text.h"
#include "runtime-rig.h"

namespace platform {
namespace {

using testing::ElementsAre;

class TextTest : public RuntimeRig {
protected:
    // Each as "text@left,top".
    Log drawnRuns() {
        Log runs;
        for (const DrawCommand& command : picture()) {
            // std::get throws for any other shape, so the view may hold nothing but text when this
            // is called.
            const auto& text = std::get<DrawText>(command.shape);
            runs.push_back(text.line + "@" + std::to_string(static_cast<int>(text.quad[0].x)) + "," +
                           std::to_string(static_cast<int>(text.quad[0].y)));
        }
        return runs;
    }

    // Ten bytes to a line, each 10 wide and 20 high.
    TextStyle style{.font = {"any", 20}, .width = 100, .align = Align::left};
};

TEST_F(TextTest, WrapsAtBlanksAndBreaksOnlyOverlongWords) {
    // The box is 100 wide and centred on the origin, so lines start at -50. Two lines are 40 high
    // and start at -20; three start at -30, and the empty one takes its 20 without being drawn. In
    // the last case \xc3\xa9 is one character of two bytes: after nine digits it would end at byte
    // eleven, so it moves down whole.
    const std::vector<std::pair<std::string, Log>> cases{
        {"", {}},
        {"ten letter words", {"ten letter@-50,-20", "words@-50,0"}},
        {"a\n\nb", {"a@-50,-30", "b@-50,10"}},
        {"123456789\xc3\xa9z", {"123456789@-50,-20", "\xc3\xa9z@-50,0"}},
    };
    auto& text = view->add<Text>(graphics, "before", style);
    for (const auto& [content, runs] : cases) {
        text.setText(content);
        EXPECT_EQ(drawnRuns(), runs);
        EXPECT_EQ(text.text(), content);
    }
}

TEST_F(TextTest, CentresEachLineOnItsPosition) {
    // Without a width, the longest line sets it: "abcd" is 40 wide and starts at 80, "ef" is 20
    // wide and starts at 90.
    const auto& text = view->addAt<Text>({100, 100}, graphics, "abcd\nef", TextStyle{style.font});
    EXPECT_EQ(text.size(), (Size{40, 40}));
    EXPECT_THAT(drawnRuns(), ElementsAre("abcd@80,80", "ef@90,100"));
}

TEST_F(TextTest, RichTextCarriesItsLooksAcrossWrappedLines) {
    // "two three" after "one " would need 13 bytes, so "three" wraps and "!" follows it at 50. The
    // third line would start at 40, and the paragraph adds 10.
    view->add<RichText>(graphics, R"(one <b>two <font color="#ff0000">three</font></b>!<p>four</p>)", style);
    EXPECT_THAT(drawnRuns(), ElementsAre("one @0,0", "two@40,0", "three@0,20", "!@50,20", "four@0,50"));
    const DrawList list = picture();
    // Entry 2 is "three" and entry 3 is "!", so the looks must end with their tags.
    EXPECT_EQ(list.at(2).color, (Color{1, 0, 0}));
    EXPECT_TRUE(std::get<DrawText>(list.at(2).shape).isBold);
    EXPECT_EQ(list.at(3).color, Color{});
    EXPECT_FALSE(std::get<DrawText>(list.at(3).shape).isBold);
}

TEST_F(TextTest, ReadsUntidyMarkup) {
    // Runs of blanks shrink to one and vanish beside a break. A lone "<" or "&" stays as text,
    // while closing tags without an opening one and a malformed colour are passed over.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"  a \n\t b <BR> c<br/><br />d ", "a b\nc\n\nd"},
        {"<p>a</p> <p>b</p>", "a\nb"},
        {"1 < 2 &amp; 3 > 2 &c", "1 < 2 & 3 > 2 &c"},
        {"</font></b><i>a</i><font color='#f'>b<b", "ab<b"},
    };
    for (const auto& [markup, plain] : cases) {
        EXPECT_EQ(RichText(graphics, markup, style).text(), plain);
    }
}

} // namespace
} // namespace platform
