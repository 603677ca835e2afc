#pragma once

#include <string>
#include <vector>

namespace platform {

struct SheetRow {
    std::string label;
    std::string value;
};

// The plain views that a phone's system lays over an app. While one is open it takes all input; a tap or
// the back key closes it.
class NativeViews {
public:
    virtual ~NativeViews() = default;

    // `emptyText` stands in for an empty list of rows.
    virtual void showSheet(std::string title, std::vector<SheetRow> rows, std::string emptyText) = 0;
    virtual void showAlert(std::string title, std::string message) = 0;
};

} // namespace platform
