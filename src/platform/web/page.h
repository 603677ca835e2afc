#pragma once

#include "platform/channel-audio.h"
#include "platform/device.h"
#include "platform/geometry.h"
#include "platform/lifetime.h"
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

class PageSystem;

// What runs in the page.
struct PageApp {
    Window& window;
    Runtime& runtime;
    ChannelAudio& audio;
    PageSystem& system;
};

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

    // Hands the app to the browser's frame loop, which runs it for as long as the page lives; this returns at
    // once. The browser's back button and Escape are the back key. The page's script suspends the app while
    // the page is hidden or gone, and stops it for good once another page of the game has taken over. The
    // app's clock stops at `holdAt` until the page has fetched the menu's files, so that the first screen
    // stands for as long as that takes, and the player's input is dropped until then. The page tells the
    // audio of each file that comes later.
    static void run(const PageApp& app, PageQuestions questions, Millis holdAt);
    // Whether a file of the resource folder that is not there yet is on its way. The page fetches it next.
    static bool isFileComing(const std::filesystem::path& file);
};

// The resolution of the pictures that the program draws on this page's screen: "", "@2x" or "@4x". The page
// asks before the program starts, to fetch only those. The program defines it.
std::string pageImageSuffix();

// Opens links in a new tab, and holds what waits for the files of play while the page fetches them.
class PageSystem : public System {
public:
    void openUrl(const std::string& url) override;
    void hideStatusBar() override {}
    // The page shows how far the files are while it waits.
    void whenPlayFilesArrive(const Lifetime& owner, std::function<void()> ready) override;

    bool isWaiting() const { return waiting_.has_value(); }
    // Runs what waited for the files of play, now that they are in.
    void playFilesArrived();

    // The links opened since the last call.
    std::vector<std::string> takeOpened() { return std::exchange(opened_, {}); }

private:
    struct Waiting {
        Lifetime::Watch owner;
        std::function<void()> ready;
    };

    std::vector<std::string> opened_;
    std::optional<Waiting> waiting_;
};

} // namespace platform
