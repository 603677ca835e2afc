#pragma once

#include "platform/device.h"
#include "platform/display.h"
#include "platform/native-views.h"
#include "platform/scenes.h"
#include "platform/scheduler.h"

#include <memory>

namespace platform {

// Native views made of display objects. One that opens over another hides it until it is closed.
class SystemSheets : public NativeViews {
public:
    SystemSheets(Scheduler& scheduler, Graphics& graphics, const Viewport& viewport);

    void showSheet(std::string title, std::vector<SheetRow> rows, std::string emptyText) override;
    void showAlert(std::string title, std::string message) override;

    bool isOpen() const { return !root_.children().empty(); }
    // Both need an open view.
    void closeTop();
    InputTarget inputTarget();
    const Group& root() const { return root_; }

private:
    Group& top();
    void addRow(Group& body, const SheetRow& row, double top);
    void present(std::string title, std::unique_ptr<Group> body);
    Group& addCard(Size size);

    Scheduler& scheduler_;
    Graphics& graphics_;
    Bounds visibleArea_;
    Group root_;
};

} // namespace platform
