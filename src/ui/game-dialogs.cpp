/*
 * Holds the dialogs that appear during a game: pause, game over, yes or no, and the plain message.
 * Each builder opens a dialog, which takes over the request, and then reads what it needs from the
 * dialog's `params`. Buttons that settle a dialog go through `addAnswer`, which closes it before
 * acting, while those of the pause dialog act without closing it.
 */
#include "ui/dialog-handler.h"

namespace quorble {

namespace {

constexpr double PAUSE_FIRST_ROW_Y = -52;
constexpr ButtonFrames MENU_BUTTON{"MENU", "MENU-pressed"};

} // namespace

void DialogHandler::createPauseDialog(DialogRequest request) {
    request.title = request.title.value_or("Game Paused");
    const Dialog& dialog = openDialog(std::move(request));
    // Music, sound and auto hints take three rows of 36, at y = -52, -16 and 20, which leaves room
    // for the buttons at 82.
    addVolumeControls(dialog, PAUSE_FIRST_ROW_Y);
    addAutoHintSwitch(dialog, PAUSE_FIRST_ROW_Y + 2 * ROW_HEIGHT);
    // Added with `addButton` and not `addAnswer`, because closing the dialog would run its close
    // callbacks although the player is leaving the game or only reading the help.
    parts_.addButton(*dialog.group, {LEFT_BUTTON_X, BUTTON_ROW_Y}, MENU_BUTTON,
                     [this] { leaveGame({.abandon = true}); });
    parts_.addButton(*dialog.group, {RIGHT_BUTTON_X, BUTTON_ROW_Y}, {"HELP", "HELP-PRESSED"},
                     [this, &dialog] { openHelp(dialog); });
}

void DialogHandler::addAutoHintSwitch(const Dialog& dialog, double y) {
    const auto store = [this](bool isOn) {
        needs_.state.setFlag(StateFlag::autoHint, isOn);
        // Saved at each change, so the choice does not depend on how the dialog is closed.
        needs_.gameData.saveState(needs_.state);
    };
    addLabel(dialog, y, "Auto Hints");
    dialog.group->addAt<platform::Switch>({CONTROL_X, y}, parts_.datablock.dialogFrame("checked"),
                                          parts_.datablock.dialogFrame("unchecked"),
                                          needs_.state.flag(StateFlag::autoHint), store);
}

void DialogHandler::openHelp(const Dialog& pause) {
    pause.group->isVisible = false;
    needs_.analytics.logEvent("design", {"Clicked:help"});
    showHelp_({
        .target = DialogRequest::Target::help,
        .id = "gameHelp",
        .mode = needs_.levelManager.getGameMode(),
        .onClose = [group = pause.group] { group->isVisible = true; },
    });
}

// The change of scene takes the overlay with it, and so the game is never resumed.
void DialogHandler::leaveGame(Match3::Ending ending) {
    needs_.linkUpEngine.endGame(ending);
    needs_.navigator.showMenu();
}

void DialogHandler::createGameOverDialog(DialogRequest request) {
    const Dialog& dialog = openDialog(std::move(request), Closing::byAnswerOnly);
    addBody(dialog, platform::Align::left);
    // Both actions capture only `this`, because the dialog is already off the stack when
    // `addAnswer` runs them.
    const auto retry = [this] {
        needs_.linkUpEngine.endGame({.skipSave = true});
        needs_.linkUpEngine.retryGame();
    };
    // CONTINUE stands alone in the middle and does the same as RETRY. This case wins over
    // `canRetry`, and it offers no way to the menu.
    if (dialog.params.canContinue) {
        addAnswer(dialog, 0, {"CONTINUE", "CONTINUE-PRESSED"}, retry);
        return;
    }
    const auto menu = [this] {
        needs_.linkUpEngine.endGame({});
        needs_.shineEffectManager.stop();
        needs_.navigator.showMenu();
    };
    // Without RETRY beside it, MENU moves to the middle.
    addAnswer(dialog, dialog.params.canRetry ? LEFT_BUTTON_X : 0, MENU_BUTTON, menu);
    if (dialog.params.canRetry) {
        addAnswer(dialog, RIGHT_BUTTON_X, {"RETRY", "RETRY-PRESSED"}, retry);
    }
}

// Also the builder for every id that `createDialog` does not know. It keeps the close button,
// which is its only way out besides the back button.
void DialogHandler::createMessageDialog(DialogRequest request) {
    addBody(openDialog(std::move(request)), platform::Align::center);
}

void DialogHandler::createYesNoDialog(DialogRequest request) {
    const Dialog& dialog = openDialog(std::move(request), Closing::byAnswerOnly);
    addQuestion(dialog, dialog.params.text);
    // The callbacks are copied into the buttons, so they outlast the dialog. Where one is empty,
    // the button just closes the dialog.
    addAnswer(dialog, LEFT_BUTTON_X, {"YES", "YES-PRESSED"}, dialog.params.onConfirmedYes);
    addAnswer(dialog, RIGHT_BUTTON_X, {"NO", "NO-PREESED"}, dialog.params.onConfirmedNo);
}

} // namespace quorble
