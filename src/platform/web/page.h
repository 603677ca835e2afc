#pragma once

#include "platform/device.h"
#include "platform/geometry.h"
#include "platform/runtime.h"
#include "platform/sdl/window.h"
#include "platform/system.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// What the page's script may ask the app, for its tests. Points are in content coordinates.
struct PageQuestions {
    std::function<std::string()> state;
    std::function<std::optional<Point>(std::string_view frame)> find;
    std::function<Point(int row, int col)> cell;
};

// The app's place in the browser's page: the page's size, its history and lifecycle, its storage, and the
// hooks in `window.quorble`.
class Page {
public:
    // The device that the page stands for: a profile with the screen of this page, in device pixels.
    static DeviceFacts device(DeviceFacts profile);
    // Where the documents folder lies; the page fills it from the browser's storage before the program
    // starts.
    static std::string documentsFolder();
    // Hands a saved file to the browser's storage as the save writes it, so that it is kept even when the
    // page is closed straight after.
    static void keepSavedFile(const std::filesystem::path& file, std::string_view bytes);

    // Hands the window and the runtime to the browser's frame loop, which runs them for as long as the page
    // lives; this returns at once. The browser's back button and Escape are the back key. The page's script
    // suspends the app while the page is hidden or gone, and stops it for good once another page of the game
    // has taken over. The app's clock stops at `holdAt` until the page has fetched the files of the screens
    // after the first, so that the first stands for as long as that takes; the player's input is dropped
    // until the page has fetched all files.
    static void run(Window& window, Runtime& runtime, PageQuestions questions, Millis holdAt);
};

// The resolution of the pictures that the program draws on this page's screen: "", "@2x" or "@4x". The page
// asks before the program starts, to fetch only those. The program defines it.
std::string pageImageSuffix();

// Opens links in a new tab.
class PageSystem : public System {
public:
    void openUrl(const std::string& url) override;
    void hideStatusBar() override {}

    // The links opened since the last call.
    std::vector<std::string> takeOpened() { return std::exchange(opened_, {}); }

private:
    std::vector<std::string> opened_;
};

} // namespace platform
