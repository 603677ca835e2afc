/*
 * Runs the overlay as one of two things: a help page alone, or a dialog handler that may lay a
 * help page over its dialogs. Whether helpPage_ is set decides who answers the back button and
 * which id is reported.
 */
#include "ui/modal-scene.h"

#include "ui/help-page.h"

namespace quorble {

namespace {

constexpr Color BACKDROP_COLOR{0, 0, 0, 0.7};
// So that it still covers the screen while the overlay zooms.
constexpr double BACKDROP_OVERSIZE = 2;

} // namespace

ModalScene::ModalScene(const DialogHandler::Needs& needs, EngineType engineType, DialogRequest request)
    : parts_(needs.parts),
      navigator_(needs.navigator),
      engineType_(engineType),
      request_(std::move(request)),
      dialogHandler_(needs, [this](const DialogRequest& help) { openHelp(help); }) {}

void ModalScene::create(Group& view) {
    // Kept because a dialog may ask for help long after create has returned.
    view_ = view;
    auto& darkBg =
        view.addAt<platform::Rectangle>(parts_.vek.centerPos(), parts_.vek.viewableSize(), BACKDROP_COLOR);
    darkBg.setScale(BACKDROP_OVERSIZE);
    // Comes before both branches, since the help page and the dialogs draw from these assets.
    parts_.datablock.loadDialogAssets();
    if (isHelpOnly()) {
        openHelp(request_);
    } else {
        dialogHandler_.create(request_, view);
    }
}

void ModalScene::destroy() {
    // The dialogs go before the assets that they use.
    dialogHandler_.destroy();
    parts_.datablock.unloadDialogAssets();
}

void ModalScene::handleBackButton() {
    if (!helpPage_) {
        // A help page that is the whole overlay matches neither branch, so the back button leaves
        // it open.
        dialogHandler_.handleBackButton();
    } else if (!isHelpOnly()) {
        closeHelp();
    }
}

std::optional<std::string> ModalScene::shownId() const {
    return helpPage_ ? "help" : dialogHandler_.topDialogId();
}

void ModalScene::openHelp(const DialogRequest& request) {
    // Replaces the callback of the previous page, also with an empty one, so closeHelp tests it
    // before calling.
    onHelpClosed_ = request.onClose;
    helpPage_ = showHelp(parts_, engineType_, *view_, [this] { closeHelp(); });
}

void ModalScene::closeHelp() {
    helpPage_.remove();
    if (isHelpOnly()) {
        navigator_.hideOverlay();
    }
    if (onHelpClosed_) {
        onHelpClosed_();
    }
}

} // namespace quorble
