#pragma once

#include "platform/console.h"
#include "platform/files.h"
#include "platform/native-views.h"
#include "platform/scheduler.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace platform::test {

// Keeps the latest sheet as its title and then a line for each row.
class RecordedViews final : public NativeViews {
public:
    void showSheet(std::string title, std::vector<SheetRow> rows, std::string emptyText) override {
        sheet = {title};
        for (const SheetRow& row : rows) {
            sheet.push_back(row.label + " = " + row.value);
        }
        if (rows.empty()) {
            sheet.push_back(emptyText);
        }
    }
    void showAlert(std::string /*title*/, std::string /*message*/) override {}

    std::vector<std::string> sheet;
};

// What the local clients stand on, for one run of an app.
struct ClientRig {
    explicit ClientRig(std::filesystem::path folder) : documents(std::move(folder), console) {}

    // Long enough for every event, and for those that its listener causes.
    void settle() { scheduler.advance(1000); }

    std::ostringstream printed;
    Console console{printed};
    Scheduler scheduler;
    RecordedViews views;
    JsonStore documents;
    Lifetime lifetime;
};

} // namespace platform::test
