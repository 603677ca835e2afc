/*
 * Builds the contents of the options, game mode, new game, credits and rating dialogs. Each
 * builder completes its request, moves it into openDialog and then adds widgets to the group of
 * the dialog it gets back, so later values are read from dialog.params and not from the request.
 * Picking a mode runs the caller's callback at once, or first asks whether to continue when a
 * saved game allows it. The credits and the rating options sit in scroll views, and the rating
 * list can build itself again after a choice.
 */
#include "ui/dialog-handler.h"

#include <nlohmann/json.hpp>

#include <array>

namespace quorble {

namespace {

constexpr double OPTIONS_FIRST_ROW_Y = -10;

// One row of the mode dialog. It carries its own mode, so the order on screen need not follow
// GameMode.
struct ModeButton {
    GameMode mode;
    ButtonFrames frames;
    double y;
};

// The rows lie 60 apart: -46, 14, 74.
constexpr std::array<ModeButton, 3> MODE_BUTTONS{{
    {GAME_MODE_ARCADE, {"ARCADE-MODE", "ARCADE-MODE-PRESSED"}, -46},
    {GAME_MODE_SCORE_PANIC, {"SCORE-PANIC-MODE", "SCORE-PANIC-MODE-PRESSED"}, 14},
    {GAME_MODE_ENDLESS, {"ZEN-MODE", "ZEN-MODE-PRESSED"}, 74},
}};
// In the order of GameMode.
constexpr std::array MODE_NAMES{"Arcade", "Zen", "Score Panic"};

constexpr Point CREDITS_CENTRE{0, 18};
constexpr Size CREDITS_SIZE{300, 218};
// Clear of the scroll indicator.
constexpr double CREDITS_TEXT_WIDTH = 270;
constexpr double CREDITS_INTRODUCTION_Y = 50;
constexpr double CREDITS_THANKS_Y = 355;
constexpr Color CAPTION_COLOR{0.8, 0.8, 0.8, 1};
constexpr const char* CREDITS_INTRODUCTION =
    "Tobrik is a small group of independent developers who enjoy making games. "
    "We would love to hear what you think of this one, good or bad.";

// The list ends inside the board, and scrolls.
constexpr Point RATER_LIST_CENTRE{0, 16};
constexpr Size RATER_LIST_SIZE{370, 232};
constexpr double RATER_FIRST_OPTION_Y = 35;
constexpr double RATER_OPTION_SPACING = 55;
constexpr Size RATER_SPACER_SIZE{100, 50};

} // namespace

void DialogHandler::createOptionsDialog(DialogRequest request) {
    request.title = request.title.value_or("Options");
    addVolumeControls(openDialog(std::move(request)), OPTIONS_FIRST_ROW_Y);
}

void DialogHandler::createGameModesDialog(DialogRequest request) {
    request.title = request.title.value_or("Select Game Mode");
    const Dialog& dialog = openDialog(std::move(request));
    for (const ModeButton& button : MODE_BUTTONS) {
        parts_.addButton(*dialog.group, {0, button.y}, button.frames,
                         [this, &dialog, mode = button.mode] { chooseMode(dialog, mode); });
    }
}

// The mode is bound first and the start comes last, so choose(Start::newGame) ends as
// gameModeSelected(mode, Start::newGame).
void DialogHandler::chooseMode(const Dialog& modes, GameMode mode) {
    // A copy, since the choice removes the dialog.
    const auto choose = std::bind_front(modes.params.gameModeSelected, mode);
    const auto saved = needs_.gameData.loadGame(mode);
    // Without a save that can go on there is nothing to ask, and the mode starts afresh.
    if (!saved || !canBeContinued(*saved)) {
        choose(Start::newGame);
        return;
    }
    // Hidden and not closed, so that the close callback of the question can show the same dialog
    // again.
    modes.group->isVisible = false;
    createNewGameConfirmationDialog({
        .id = "newGameConfirmation",
        .mode = mode,
        .dialogCloseCallback = [group = modes.group] { group->isVisible = true; },
        .newGameConfirmationCallback = choose,
    });
}

void DialogHandler::createNewGameConfirmationDialog(DialogRequest request) {
    // Read before the request is moved away. The mode is used as an index without a check, so it
    // must be one of the three; GAME_MODE_ENDLESS gives "Zen".
    request.title = MODE_NAMES[request.mode];
    const Dialog& dialog = openDialog(std::move(request));
    // Already bound to a mode by chooseMode, so each button only has to supply the start.
    // bind_front copies the callback into the button.
    const auto& answer = dialog.params.newGameConfirmationCallback;
    addQuestion(dialog, "Continue the previous game\nor start a new game?");
    addAnswer(dialog, LEFT_BUTTON_X, {"CONTINUE", "CONTINUE-PRESSED"},
              std::bind_front(answer, Start::continueGame));
    addAnswer(dialog, RIGHT_BUTTON_X, {"NEW-GAME", "NEW-GAME-PRESSED"},
              std::bind_front(answer, Start::newGame));
}

void DialogHandler::createCreditsDialog(DialogRequest request) {
    request.isLargeBoard = true;
    const Dialog& dialog = openDialog(std::move(request));
    Group& content = parts_.addScrollView(*dialog.group, CREDITS_CENTRE, CREDITS_SIZE).content();
    // Content is measured from the left edge of the scroll view, so half of its width, 150, is the
    // middle.
    const double x = CREDITS_SIZE.width / 2;
    platform::TextStyle captionStyle = parts_.bodyStyle();
    captionStyle.color = CAPTION_COLOR;
    // The url is copied into the button's callback, which runs after this method and its locals
    // are gone.
    const auto addLink = [&](double captionY, std::string caption, double linkY, const std::string& url) {
        parts_.addText(content, {x, captionY}, std::move(caption), captionStyle);
        parts_.addLinkButton(content, {x, linkY}, url, [this, url] { needs_.system.openUrl(url); });
    };

    const App& app = needs_.app;
    parts_.addText(content, {x, CREDITS_INTRODUCTION_Y}, CREDITS_INTRODUCTION,
                   parts_.bodyStyle(CREDITS_TEXT_WIDTH));
    addLink(110, "Our Website", 130, app.tobrikUrl);
    addLink(165, "Find us on Facebook", 185, app.fbUrl);
    addLink(220, "Follow us on Twitter", 245, app.twitterUrl);
    addLink(275, "Like " + app.name, 300, app.fbGameUrl);
    // At 355 this lies below the 218 units that the view shows, so the player scrolls to it.
    parts_.addText(content, {x, CREDITS_THANKS_Y}, "Thanks for playing!\n\n\n", parts_.bodyStyle());
}

void DialogHandler::createAppRaterDialog(DialogRequest request) {
    request.isLargeBoard = true;
    request.title = "Thank you";
    const Dialog& dialog = openDialog(std::move(request));
    // The list has a group of its own, so a rebuild can empty it and leave the rest of the dialog
    // alone.
    listRaterOptions(dialog.group->add<Group>(), parts_.datablock.loadRatingSheet(), dialog.params.onClick);
}

void DialogHandler::listRaterOptions(const Handle<Group>& list, const Sheet& sheet,
                                     const RaterChoice& onClick) {
    // The prompt may ask for this long after the dialog, and this handler with it, has gone.
    const Callback rebuild = [this, list, sheet, onClick] {
        // Tested before `this` is touched: the list lives no longer than the handler, so a live
        // list means that the handler can be used.
        if (list) {
            listRaterOptions(list, sheet, onClick);
        }
    };
    // A rebuild starts from an empty group, or the new list would lie on top of the old one.
    list->removeChildren();
    Group& content = parts_.addScrollView(*list, RATER_LIST_CENTRE, RATER_LIST_SIZE).content();
    // Asked for again on each rebuild, so the list follows what a choice has changed.
    const VEKList<RaterOption> options = needs_.appRater.getAvailableOptions();
    Point place{RATER_LIST_SIZE.width / 2, RATER_FIRST_OPTION_Y};
    for (const RaterOption& option : options) {
        const auto choose = [onClick, rebuild, id = option.id] { onClick(id, rebuild); };
        content.addAt<Button>(place, sheet.frame(option.frame), parts_.vek.newButtonCallback(choose));
        place.y += RATER_OPTION_SPACING;
    }
    // An invisible block that stretches the content below the last option. With three options, at
    // 35, 90 and 145, it is centred on 165 and reaches down to 190.
    content.addAt<platform::Rectangle>({place.x, RATER_OPTION_SPACING * options.length()}, RATER_SPACER_SIZE,
                                       Color{.a = 0});
}

} // namespace quorble
