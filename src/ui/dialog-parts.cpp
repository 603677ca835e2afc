/*
 * Builds the widgets that dialogs and the help page share, so that their art, fonts and button
 * sound are set in one place. A page is a group at the screen's centre, the board is an image in
 * it, and the other pieces are placed relative to that centre. The methods are const because they
 * change only the group they are given. The object keeps references to all it was constructed
 * with, so those have to outlive it.
 */
#include "ui/dialog-parts.h"

#include "board/linkup-constants.h"

namespace quorble {

namespace {

constexpr double CLOSE_BUTTON_INSET = 12;

} // namespace

DialogParts::DialogParts(Datablock& art, Graphics& graphics, Scheduler& scheduler, const Vek& layout,
                         const GameFonts& fonts)
    : datablock(art), vek(layout), graphics_(graphics), scheduler_(scheduler), fonts_(fonts) {}

Group& DialogParts::addPage(Group& view) const {
    return view.addAt<Group>(vek.centerPos());
}

// The size is that of the board's image, so callers place their pieces by the art and need no
// fixed measures.
Size DialogParts::addBoard(Group& page, BoardSize size) const {
    return page.add<Image>(datablock.dialogFrame(size == BoardSize::large ? "dialog-board" : "help-board"))
        .size();
}

Button& DialogParts::addCloseButton(Group& page, Size board, Callback onRelease) const {
    // The top right corner, moved inwards by 12 both ways. On a board of 300 by 200 that is x =
    // 138 and y = -88.
    const Point corner{board.width / 2 - CLOSE_BUTTON_INSET, CLOSE_BUTTON_INSET - board.height / 2};
    return addButton(page, corner, {"close-button", "close-button-pressed"}, std::move(onRelease));
}

Button& DialogParts::addButton(Group& group, Point where, ButtonFrames frames, Callback onRelease) const {
    // Every button's callback has to pass through `newButtonCallback`, which adds the button
    // sound; a button built without it would be silent.
    return group.addAt<Button>(where, datablock.dialogFrame(frames.normal),
                               datablock.dialogFrame(frames.pressed),
                               vek.newButtonCallback(std::move(onRelease)));
}

Button& DialogParts::addLinkButton(Group& group, Point where, std::string label, Callback onRelease) const {
    platform::TextStyle style = bodyStyle();
    // Only the colour sets a link apart from body text; font and size stay those of `bodyStyle`.
    style.color = TEXT_SCORE_COLOR;
    return group.addAt<Button>(where, graphics_, std::move(label), std::move(style),
                               vek.newButtonCallback(std::move(onRelease)));
}

Text& DialogParts::addText(Group& group, Point where, std::string text, platform::TextStyle style) const {
    return group.addAt<Text>(where, graphics_, std::move(text), std::move(style));
}

void DialogParts::addRichText(Group& group, Point topLeft, std::string_view markup,
                              platform::TextStyle style) const {
    group.addAt<platform::RichText>(topLeft, graphics_, markup, std::move(style));
}

platform::ScrollView& DialogParts::addScrollView(Group& group, Point where, Size size) const {
    return group.addAt<platform::ScrollView>(where, scheduler_, size);
}

platform::TextStyle DialogParts::titleStyle() const {
    return {{fonts_.DIALOG_TITLE_FONT, DIALOG_TITLE_FONT_SIZE}, DIALOG_TITLE_COLOR};
}

// The width is optional: a caller that wants text fitted to a board passes one, and link buttons
// pass none.
platform::TextStyle DialogParts::bodyStyle(std::optional<double> width, platform::Align align) const {
    return {{fonts_.DIALOG_TEXT_FONT, DIALOG_TEXT_FONT_SIZE}, DIALOG_TEXT_COLOR, width, align};
}

} // namespace quorble
