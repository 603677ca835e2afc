/*
 * Runs the desktop game: launch parses the command line and calls play back with the finished
 * options, and play builds the window, runtime, audio and game before it enters the window's loop.
 */
#include "main/run-in-window.h"

#include "main/game.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/mixer-audio.h"
#include "platform/sdl/window.h"

#include <iostream>

namespace quorble {

namespace {

void play(const LaunchOptions& options) {
    Console console(std::cerr);
    const Viewport viewport = viewportOf(options.device);
    const std::string icon = std::string("images/icon-") + shortNameOf(options.engineType) + ".png";
    platform::Window window({titleOf(options.engineType), icon, options.resourceFolder, viewport}, console);
    platform::Runtime runtime(viewport, window.graphics());
    platform::MixerAudio audio(runtime, options.resourceFolder, console);
    platform::DesktopSystem system(console);
    // Declared last so that it is destroyed first, since its host refers to the objects above.
    const Game game(options, {runtime, window.graphics(), audio, system, console});
    window.run(runtime);
}

} // namespace

int runInWindow(EngineType engineType, int argc, char** argv) {
    return launch({"A match-3 puzzle game.", engineType}, argc, argv, play);
}

} // namespace quorble
