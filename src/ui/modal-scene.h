#pragma once

#include "platform/scenes.h"
#include "ui/dialog-handler.h"

#include <optional>
#include <string>

namespace quorble {

// The overlay in which every dialog and the help page open. It dims the screen beneath it.
class ModalScene final : public platform::Scene {
public:
    ModalScene(const DialogHandler::Needs& needs, EngineType engineType, DialogRequest request);

    std::string_view name() const override { return "modal"; }
    void create(Group& view) override;
    void destroy() override;

    // Closes a help page that a dialog opened, or else the top dialog if it allows that.
    void handleBackButton();
    // "help", or the top dialog's id; nothing once the overlay is closing.
    std::optional<std::string> shownId() const;

private:
    bool isHelpOnly() const { return request_.target == DialogRequest::Target::help; }
    void openHelp(const DialogRequest& request);
    void closeHelp();

    const DialogParts& parts_;
    Navigator& navigator_;
    EngineType engineType_;
    DialogRequest request_;
    DialogHandler dialogHandler_;
    Handle<Group> view_;
    Handle<Group> helpPage_;
    Callback onHelpClosed_;
};

} // namespace quorble
