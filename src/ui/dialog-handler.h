#pragma once

#include "game/ambience-managers.h"
#include "game/match3-engine.h"
#include "platform/system.h"
#include "services/analytics.h"
#include "ui/dialog-parts.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quorble {

// Builds and stacks the dialogs of one overlay, and closes the overlay with the last of them. The dialogs
// themselves are in menu-dialogs.cpp and game-dialogs.cpp.
class DialogHandler {
public:
    struct Needs {
        const DialogParts& parts;
        Navigator& navigator;
        Match3& linkUpEngine;
        const LevelManager& levelManager;
        ShineEffectManager& shineEffectManager;
        LinkUpAudio& linkUpAudio;
        GameData& gameData;
        GameConfig& gameConfig;
        PlayerState& state;
        const App& app;
        const AppRater& appRater;
        Analytics& analytics;
        platform::System& system;
    };

    // `showHelp` opens the help page above the dialogs.
    DialogHandler(const Needs& needs, std::function<void(DialogRequest)> showHelp);

    void create(DialogRequest request, Group& view);
    // Removes the dialogs that are still open.
    void destroy();
    // Closes the top dialog, if it has a close button.
    void handleBackButton();
    std::optional<std::string> topDialogId() const;

private:
    struct Dialog {
        DialogRequest params;
        Handle<Group> group;
        Size board;
        bool hasCloseButton = false;
    };
    enum class Closing { byCloseButton, byAnswerOnly };

    // frame
    void createDialog(DialogRequest request);
    Dialog& openDialog(DialogRequest request, Closing closing = Closing::byCloseButton);
    // The dialogs beneath it are hidden, so no other can be closed.
    void closeTopDialog();
    void removeDialog(const Dialog& dialog);
    // A button in the dialog's bottom row, which closes the dialog and then calls `action`.
    void addAnswer(const Dialog& dialog, double x, ButtonFrames frames, Callback action);
    void addQuestion(const Dialog& dialog, std::string text) const;
    void addBody(const Dialog& dialog, platform::Align align) const;
    void addLabel(const Dialog& dialog, double y, std::string text) const;
    void addVolumeControls(const Dialog& dialog, double firstY);
    void addVolumeBar(const Dialog& dialog, double y, double volume, std::function<void(double)> store);

    // menu dialogs
    void createOptionsDialog(DialogRequest request);
    void createGameModesDialog(DialogRequest request);
    void chooseMode(const Dialog& modes, GameMode mode);
    void createNewGameConfirmationDialog(DialogRequest request);
    void createCreditsDialog(DialogRequest request);
    void createAppRaterDialog(DialogRequest request);
    void listRaterOptions(const Handle<Group>& list, const Sheet& sheet, const RaterChoice& onClick);

    // game dialogs
    void createPauseDialog(DialogRequest request);
    void addAutoHintSwitch(const Dialog& dialog, double y);
    void openHelp(const Dialog& pause);
    void leaveGame(Match3::Ending ending);
    void createGameOverDialog(DialogRequest request);
    void createMessageDialog(DialogRequest request);
    void createYesNoDialog(DialogRequest request);

    // The two places in the bottom row, and its height.
    static constexpr double LEFT_BUTTON_X = -72;
    static constexpr double RIGHT_BUTTON_X = 72;
    static constexpr double BUTTON_ROW_Y = 82;
    // From one row of controls to the next.
    static constexpr double ROW_HEIGHT = 36;
    static constexpr double CONTROL_X = 45;

    const Needs needs_;
    const DialogParts& parts_;
    std::function<void(DialogRequest)> showHelp_;
    Handle<Group> view_;
    Callback onSceneClose_;
    VEKList<std::shared_ptr<const Dialog>> dialogs_;
};

} // namespace quorble
