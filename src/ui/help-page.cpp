/*
 * Lays out the help page: a large board with a scrolling column of titled sections and a close
 * button. The first section's opening depends on whether the engine slides rows or swaps pieces;
 * the rest is the same for all. Each section is placed below the measured height of the one
 * before, so texts can change without new positions. The page is returned to the caller, and the
 * close button only calls the given callback, so removing the page is the caller's task.
 */
#include "ui/help-page.h"

#include <array>

namespace quorble {

namespace {

constexpr Size VIEW_SIZE{370, 240};
constexpr double TEXT_LEFT = 10;
// With 10 on each side this fills the view's width of 370.
constexpr double TEXT_WIDTH = 350;
constexpr double TEXT_FONT_SIZE = 15;
constexpr double FIRST_TITLE_Y = 10;
constexpr double TITLE_TO_TEXT = 20;
constexpr double TEXT_TO_TITLE = 25;

// This text and the next are openings for `GAME_PLAY`, so they end in a blank line to keep the
// paragraphs apart.
constexpr const char* HOW_TO_SWAP =
    "Match three or more gems of one kind by swapping two neighbouring pieces, across or up and down.\n\n";
constexpr const char* HOW_TO_SLIDE =
    "Match three or more gems of one kind by sliding a row or a column with your finger.\n\n";

constexpr const char* GAME_PLAY =
    "Matched pieces are removed, and new ones drop in. Your aim is to clear the board and go up a level.\n\n"
    "Match four or more to earn a special power-up. Double tap it to set it off.\n\n"
    "Every match adds to your combo chain, and a longer chain earns more points. A move that makes no match "
    "shrinks it.\n\n"
    "Stuck? A hint appears after five seconds. You can switch hints off in the pause dialog.\n";

constexpr const char* SCORE_PANIC =
    "Reach the target score shown at the left.\n\n"
    "The target goes down as you score points, and the progress bar fills. When it reaches zero you go up a "
    "level and get a new target.\n\n"
    "Keep an eye on the clock: the game is over when the level's time runs out.\n";

constexpr const char* ARCADE =
    "The mode for those who like a challenge. Regular matches create special pieces, which you destroy by "
    "matching three or more of one type.\n\n"
    "The picture at the left shows which piece to collect, and how many you still need. Get them all before "
    "the countdown ends the level.\n\n"
    "In later levels, matching special pieces of one type creates special pieces of another, rarer type.\n";

constexpr const char* ZEN = "Sit back and relax. Zen has no timers and no levels.\n\n"
                            "Play for as long as you like, and come back whenever you wish.\n";

struct Section {
    std::string title;
    std::string text;
};

std::array<Section, 4> sectionsFor(EngineType engineType) {
    // The opening is made a std::string first, since two plain character pointers cannot be joined
    // with +.
    return {{
        {"Game Play", std::string(isSliderEngine(engineType) ? HOW_TO_SLIDE : HOW_TO_SWAP) + GAME_PLAY},
        {"Score Panic", SCORE_PANIC},
        {"Arcade", ARCADE},
        {"Zen", ZEN},
    }};
}

} // namespace

Group& showHelp(const DialogParts& parts, EngineType engineType, Group& view, Callback onClosePressed) {
    Group& page = parts.addPage(view);
    const Size board = parts.addBoard(page, BoardSize::large);
    Group& content = parts.addScrollView(page, {}, VIEW_SIZE).content();
    platform::TextStyle style = parts.bodyStyle(TEXT_WIDTH, platform::Align::left);
    // Only the size differs from the dialogs' body text; the font and colour are kept.
    style.font.size = TEXT_FONT_SIZE;

    // The y of the next title, counted down from the top of the scrolled content.
    double y = FIRST_TITLE_Y;
    for (const Section& section : sectionsFor(engineType)) {
        parts.addText(content, {VIEW_SIZE.width / 2, y}, section.title, parts.titleStyle());
        // Added without a position, because its height is known only once the text has been laid
        // out at its width.
        Text& text = parts.addText(content, {}, section.text, style);
        // A text is placed by its centre, hence the halves. With the title at y = 10 and a text
        // 100 high, the text starts at 30 and its centre is at 80.
        text.position = {TEXT_LEFT + TEXT_WIDTH / 2, y + TITLE_TO_TEXT + text.size().height / 2};
        // In the same example the next title comes at 10 + 20 + 100 + 25 = 155.
        y += TITLE_TO_TEXT + text.size().height + TEXT_TO_TITLE;
    }
    parts.addCloseButton(page, board, std::move(onClosePressed));
    return page;
}

} // namespace quorble
