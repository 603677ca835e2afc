/*
 * Builds alerts and sheets as cards of display objects, stacked as children of `root_` with the
 * newest last. Both kinds first make a body, measured from the card's left edge and the body's own
 * top, and hand it to `present`, which sizes a card round it and puts it in a scrolling list.
 * `addCard` hides the view below, and `closeTop` shows it again.
 */
#include "platform/system-sheets.h"

#include "platform/text.h"
#include "platform/widgets.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

constexpr double CARD_WIDTH = 340;
constexpr double CORNER_RADIUS = 12;
constexpr double SCREEN_MARGIN = 16;
constexpr double PADDING = 18;
constexpr double TEXT_WIDTH = CARD_WIDTH - 2 * PADDING;
constexpr double TITLE_PADDING = 12;
constexpr double ROW_PADDING = 7;
constexpr double FOOTER_HEIGHT = 36;
constexpr double RULE_THICKNESS = 0.75;

constexpr double TITLE_SIZE = 17;
constexpr double BODY_SIZE = 13;

constexpr Color SHADE{0, 0, 0, 0.5};
constexpr Color PAPER{0.97, 0.97, 0.98};
constexpr Color RULE{0.84, 0.84, 0.87};
constexpr Color INK{0.1, 0.1, 0.12};
constexpr Color FAINT_INK{0.4, 0.4, 0.44};
constexpr Color ACCENT{0.1, 0.42, 0.85};

Font systemFont(double size) {
    return {"system", size};
}

void addRule(Group& group, Point centre, double width) {
    group.addAt<Rectangle>(centre, Size{width, RULE_THICKNESS}, RULE);
}

double bottomOf(const Group& group) {
    const Bounds bounds = group.localBounds();
    return bounds.y + bounds.height;
}

// An unseen strip that makes the body reach down to `bottom`.
void extendTo(Group& body, double bottom) {
    body.addAt<Rectangle>({CARD_WIDTH / 2, bottom}, Size{CARD_WIDTH, 0}, Color{.a = 0});
}

} // namespace

// The visible area is read once, so later changes of the viewport do not reach the cards.
SystemSheets::SystemSheets(Scheduler& scheduler, Graphics& graphics, const Viewport& viewport)
    : scheduler_(scheduler), graphics_(graphics), visibleArea_(viewport.visibleArea()) {}

void SystemSheets::showSheet(std::string title, std::vector<SheetRow> rows, std::string emptyText) {
    if (rows.empty()) {
        showAlert(std::move(title), std::move(emptyText));
        return;
    }
    auto body = std::make_unique<Group>();
    for (const SheetRow& row : rows) {
        // Each further row begins where the unseen strip of the row above it lies.
        addRow(*body, row, bottomOf(*body));
    }
    present(std::move(title), std::move(body));
}

void SystemSheets::showAlert(std::string title, std::string message) {
    auto body = std::make_unique<Group>();
    auto& text = body->add<Text>(graphics_, std::move(message),
                                 TextStyle{systemFont(BODY_SIZE), FAINT_INK, TEXT_WIDTH});
    text.position = {CARD_WIDTH / 2, PADDING + text.size().height / 2};
    // A text 60 high is centred at 18 + 30 = 48, and the strip at 96 leaves the same padding below
    // it as above.
    extendTo(*body, text.size().height + 2 * PADDING);
    present(std::move(title), std::move(body));
}

void SystemSheets::closeTop() {
    top().removeSelf();
    if (isOpen()) {
        top().isVisible = true;
    }
}

InputTarget SystemSheets::inputTarget() {
    // The target is for the view that is on top now; ask again once a view has opened or closed.
    return {.view = top(), .onAnyTap = [this] { closeTop(); }};
}

Group& SystemSheets::top() {
    // The cast holds because `addCard` alone adds to `root_`, and what it adds is a group.
    return dynamic_cast<Group&>(*root_.children().back());
}

void SystemSheets::addRow(Group& body, const SheetRow& row, double top) {
    if (!body.children().empty()) {
        addRule(body, {CARD_WIDTH / 2, top}, TEXT_WIDTH);
    }
    const Font font = systemFont(BODY_SIZE);
    // The value is measured first, since the label wraps in what it leaves: a value 100 wide
    // leaves 304 - 100 - 18 = 186. The label keeps at least a third of the text width, about 101.
    const double valueWidth = graphics_.measureText(font, row.value).width;
    const double labelWidth = std::max(TEXT_WIDTH - valueWidth - PADDING, TEXT_WIDTH / 3);
    auto& label = body.add<Text>(graphics_, row.label, TextStyle{font, INK, labelWidth, Align::left});
    const double height = label.size().height + 2 * ROW_PADDING;
    label.position = {PADDING + labelWidth / 2, top + height / 2};
    body.addAt<Text>({CARD_WIDTH - PADDING - valueWidth / 2, label.position.y}, graphics_, row.value,
                     TextStyle{font, FAINT_INK});
    extendTo(body, top + height);
}

void SystemSheets::present(std::string title, std::unique_ptr<Group> body) {
    // The heading comes before the card because its wrapped height decides how much room the body
    // gets.
    auto heading = std::make_unique<Text>(graphics_, std::move(title),
                                          TextStyle{systemFont(TITLE_SIZE), INK, TEXT_WIDTH});
    const double headerHeight = heading->size().height + 2 * TITLE_PADDING;
    const double room = visibleArea_.height - 2 * SCREEN_MARGIN - headerHeight - FOOTER_HEIGHT;
    // With 480 visible and a header of 44, the room is 480 - 32 - 44 - 36 = 368: a body of 500 is
    // cut to that and scrolls, while one of 100 keeps its height. On a very low screen the room
    // stops at 0 instead of going negative.
    const double bodyHeight = std::min(bottomOf(*body), std::max(room, 0.0));
    const double bodyBottom = headerHeight + bodyHeight;

    Group& card = addCard({CARD_WIDTH, bodyBottom + FOOTER_HEIGHT});
    card.insert(std::move(heading)).position = {0, headerHeight / 2};
    addRule(card, {0, headerHeight}, CARD_WIDTH);
    auto& list =
        card.addAt<ScrollView>({0, headerHeight + bodyHeight / 2}, scheduler_, Size{CARD_WIDTH, bodyHeight});
    list.content().insert(std::move(body));
    addRule(card, {0, bodyBottom}, CARD_WIDTH);
    card.addAt<Text>({0, bodyBottom + FOOTER_HEIGHT / 2}, graphics_, "Tap to close",
                     TextStyle{systemFont(BODY_SIZE), ACCENT});
}

// Its origin is the middle of its top edge.
Group& SystemSheets::addCard(Size size) {
    // With the older views hidden, their shades do not add up to a darker one.
    if (isOpen()) {
        top().isVisible = false;
    }
    auto& view = root_.addAt<Group>(visibleArea_.centre());
    view.add<Rectangle>(Size{visibleArea_.width, visibleArea_.height}, SHADE);
    view.add<Polygon>(roundedOutline(size, CORNER_RADIUS), PAPER);
    return view.addAt<Group>({0, -size.height / 2});
}

} // namespace platform
