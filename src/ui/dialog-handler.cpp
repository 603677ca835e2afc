/*
 * Runs the stack of dialogs in one overlay and supplies the rows, texts and buttons they are
 * filled with. `create` keeps the overlay's view and closing callback, then picks a builder by the
 * request's id; the builder calls `openDialog`, which draws the frame and pushes the dialog, and
 * adds the contents. Buttons lead back to `closeTopDialog`, which pops the dialog and, after the
 * last one, hides the overlay. `create` has to come first, because `openDialog` draws into the
 * view it stores.
 */
#include "ui/dialog-handler.h"

#include <algorithm>
#include <map>

namespace quorble {

namespace {

constexpr double TITLE_INSET = 28;
constexpr double TEXT_SHARE_OF_BOARD = 0.8;
constexpr Point BODY_TOP_LEFT{-130, -50};
constexpr Point QUESTION_CENTRE{0, -8};

constexpr double LABEL_X = -45;
constexpr double LABEL_WIDTH = 100;
// How far a volume knob travels, half of it to each side of its bar's centre.
constexpr double KNOB_TRAVEL = 80;

// Callbacks in a request are optional, and calling an empty std::function would throw.
void call(const Callback& callback) {
    if (callback) {
        callback();
    }
}

} // namespace

DialogHandler::DialogHandler(const Needs& needs, std::function<void(DialogRequest)> showHelp)
    : needs_(needs), parts_(needs.parts), showHelp_(std::move(showHelp)) {}

void DialogHandler::create(DialogRequest request, Group& view) {
    view_ = view;
    // Copied out before the request is moved away in the next step. It belongs to the whole
    // overlay, while `dialogCloseCallback` belongs to a single dialog.
    onSceneClose_ = request.onSceneClose;
    createDialog(std::move(request));
}

void DialogHandler::createDialog(DialogRequest request) {
    const std::map<std::string_view, void (DialogHandler::*)(DialogRequest)> builders{
        {"options", &DialogHandler::createOptionsDialog},
        {"pause", &DialogHandler::createPauseDialog},
        {"gameModes", &DialogHandler::createGameModesDialog},
        {"gameOver", &DialogHandler::createGameOverDialog},
        {"yesNo", &DialogHandler::createYesNoDialog},
        {"credits", &DialogHandler::createCreditsDialog},
        {"appRater", &DialogHandler::createAppRaterDialog},
    };
    // An id without an entry, including an empty one, gives a plain message dialog, so a mistyped
    // id shows up as that and not as an error.
    const auto found = builders.find(request.id);
    (this->*(found == builders.end() ? &DialogHandler::createMessageDialog : found->second))(
        std::move(request));
}

// Runs each dialog's own close callback, from the top down, but neither hides the overlay nor
// calls `onSceneClose_`; those belong to `closeTopDialog`.
void DialogHandler::destroy() {
    while (const auto dialog = dialogs_.pop()) {
        removeDialog(**dialog);
    }
}

// A dialog that must be answered has no close button, so here the back button does nothing.
void DialogHandler::handleBackButton() {
    if (const auto top = dialogs_.getLast(); top && (*top)->hasCloseButton) {
        closeTopDialog();
    }
}

std::optional<std::string> DialogHandler::topDialogId() const {
    const auto top = dialogs_.getLast();
    return top ? std::optional((*top)->params.id) : std::nullopt;
}

DialogHandler::Dialog& DialogHandler::openDialog(DialogRequest request, Closing closing) {
    Group& page = parts_.addPage(*view_);
    const Size board = parts_.addBoard(page, request.isLargeBoard ? BoardSize::large : BoardSize::small);
    // The title and the board are handled before the request is moved into the dialog below.
    // Positions count from the board's centre with y growing downwards, so on a board 200 high the
    // title stands at 28 - 100 = -72.
    if (request.title) {
        parts_.addText(page, {0, TITLE_INSET - board.height / 2}, *request.title, parts_.titleStyle());
    }
    // The stack holds pointers, so the returned reference stays valid when more dialogs are
    // pushed. It ends when the dialog is popped, and callbacks that may run later than that must
    // not use it.
    const auto dialog =
        std::make_shared<Dialog>(Dialog{std::move(request), page, board, closing == Closing::byCloseButton});
    if (dialog->hasCloseButton) {
        parts_.addCloseButton(page, board, [this] { closeTopDialog(); });
    }
    dialogs_.push(dialog);
    return *dialog;
}

void DialogHandler::closeTopDialog() {
    // Off the stack first, since its callback may open another overlay and so destroy this one.
    removeDialog(**dialogs_.pop());
    // The close callback may have opened a further dialog, which keeps the overlay up, or replaced
    // the overlay, which is why the view is checked too. The overlay is hidden before
    // `onSceneClose_` runs.
    if (dialogs_.isEmpty() && view_) {
        needs_.navigator.hideOverlay();
        call(onSceneClose_);
    }
}

// The widgets are removed before the callback runs, so the callback must not count on them.
void DialogHandler::removeDialog(const Dialog& dialog) {
    dialog.group.remove();
    call(dialog.params.dialogCloseCallback);
}

void DialogHandler::addAnswer(const Dialog& dialog, double x, ButtonFrames frames, Callback action) {
    parts_.addButton(*dialog.group, {x, BUTTON_ROW_Y}, frames, [this, action = std::move(action)] {
        // The dialog is closed first, so that an action which opens a dialog or changes the scene
        // does not have its result closed again. The action must therefore own what it needs and
        // not refer to the dialog.
        closeTopDialog();
        call(action);
    });
}

void DialogHandler::addQuestion(const Dialog& dialog, std::string text) const {
    parts_.addText(*dialog.group, QUESTION_CENTRE, std::move(text),
                   parts_.bodyStyle(TEXT_SHARE_OF_BOARD * dialog.board.width));
}

void DialogHandler::addBody(const Dialog& dialog, platform::Align align) const {
    platform::TextStyle style = parts_.bodyStyle(TEXT_SHARE_OF_BOARD * dialog.board.width, align);
    style.color = WHITE_COLOR;
    parts_.addRichText(*dialog.group, BODY_TOP_LEFT, dialog.params.text, std::move(style));
}

// The label is 100 wide around x = -45 and so ends at 5, just where the knob's travel begins.
void DialogHandler::addLabel(const Dialog& dialog, double y, std::string text) const {
    parts_.addText(*dialog.group, {LABEL_X, y}, std::move(text),
                   parts_.bodyStyle(LABEL_WIDTH, platform::Align::left));
}

void DialogHandler::addVolumeControls(const Dialog& dialog, double firstY) {
    GameConfig& config = needs_.gameConfig;
    addLabel(dialog, firstY, "Music");
    // The setter captures the GameConfig itself, not the local name for it, so it still works
    // after this method has returned.
    addVolumeBar(dialog, firstY, config.musicVolume(),
                 [&config](double volume) { config.setMusicVolume(volume); });
    addLabel(dialog, firstY + ROW_HEIGHT, "Sound");
    addVolumeBar(dialog, firstY + ROW_HEIGHT, config.sfxVolume(),
                 [&config](double volume) { config.setSfxVolume(volume); });
}

// Volumes run from 0 to 1 and map to x from 5 to 85: the bar's centre is 45 and the travel is 80,
// so a volume of 0.5 puts the knob at 45. The starting volume is not clamped, unlike the touches.
void DialogHandler::addVolumeBar(const Dialog& dialog, double y, double volume,
                                 std::function<void(double)> store) {
    constexpr double leftEnd = CONTROL_X - KNOB_TRAVEL / 2;
    auto& bar = dialog.group->addAt<Image>({CONTROL_X, y}, parts_.datablock.dialogFrame("music-bar"));
    auto& knob = dialog.group->addAt<Image>({leftEnd + volume * KNOB_TRAVEL, y},
                                            parts_.datablock.dialogFrame("music-slider"));
    bar.onTouch = [this, &knob, store = std::move(store)](const platform::TouchEvent& event) {
        if (event.phase == platform::TouchPhase::began || event.phase == platform::TouchPhase::moved) {
            // Touches beyond an end count as that end. One at x = 25 gives 20 of 80, a volume of
            // 0.25, and one at x = 100 gives 1.
            const double travelled =
                std::clamp(parts_.vek.convertTouchPosX(event.position.x) - leftEnd, 0.0, KNOB_TRAVEL);
            knob.position.x = leftEnd + travelled;
            // Stored before the audio is told, so that the new volume is already in the config
            // when it reacts.
            store(travelled / KNOB_TRAVEL);
            needs_.linkUpAudio.onSoundOptionChanged();
        }
    };
    // A finger reaches the small knob also where it stands at an end of the bar.
    knob.onTouch = bar.onTouch;
}

} // namespace quorble
