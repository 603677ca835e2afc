#include "main/game.h"
#include "main/run-in-window.h"
#include "main/state-report.h"
#include "platform/files.h"
#include "platform/sdl/mixer-audio.h"
#include "platform/sdl/window.h"
#include "platform/web/page.h"

#include <cstdlib>
#include <iostream>
#include <random>

namespace quorble {

namespace {

constexpr char RESOURCE_FOLDER[] = "/assets";
// Just before the menu opens. The services that start before need only what the page fetches before the
// program starts, and sounds, which may come later.
constexpr Millis HOLD_SPLASH_AT = 2900;

// Phones and tablets play the Android build's content, with its sounds.
platform::DeviceFacts pageDevice() {
    return platform::Page::device(platform::deviceProfile("android-phone").value());
}

// All that the page keeps alive. The browser's frame loop outlives the program's main function.
struct InPage {
    explicit InPage(const LaunchOptions& options)
        : console(std::cerr),
          viewport(viewportOf(options.device)),
          window({titleOf(options.engineType), "", options.resourceFolder, viewport,
                  platform::PictureFormat::webp},
                 console),
          runtime(viewport, window.graphics()),
          audio(runtime, options.resourceFolder, console),
          game(options, {runtime, window.graphics(), audio, system, console}) {}

    Console console;
    platform::Viewport viewport;
    platform::Window window;
    platform::Runtime runtime;
    platform::MixerAudio audio;
    platform::PageSystem system;
    Game game;
};

} // namespace

int runInWindow(EngineType engineType, int /*argc*/, char** /*argv*/) {
    try {
        platform::setAfterWrite(platform::Page::keepSavedFile);
        LaunchOptions options;
        options.engineType = engineType;
        options.device = pageDevice();
        options.seed = std::random_device()();
        options.resourceFolder = RESOURCE_FOLDER;
        options.dataFolder = platform::Page::documentsFolder();
        auto* page = new InPage(options);
        page->audio.expectLateFiles(platform::Page::isFileComing);
        platform::Page::run(
            {page->window, page->runtime, page->audio, page->system},
            {.state =
                 [page] {
                     return platform::encodeJson(stateReport(
                         page->game, page->runtime, {page->audio.takeStarted(), page->system.takeOpened()}));
                 },
             .find = [page](std::string_view frame) -> std::optional<Point> {
                 const auto found = findFrame(page->game, page->runtime, frame);
                 return found ? std::optional(page->game.vek.centerPos(*found)) : std::nullopt;
             },
             .cell =
                 [page](int row, int col) {
                     return page->game.vek.centerPos(cellCentre(page->game, {row, col}));
                 }},
            HOLD_SPLASH_AT);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "ERROR: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

} // namespace quorble

std::string platform::pageImageSuffix() {
    return quorble::viewportOf(quorble::pageDevice()).imageSuffix;
}
