/*
 * Builds the window, runtime, sound, system and game as one object and runs the window's loop on
 * them. Members are constructed in the order of their declaration, and each is given earlier ones,
 * so that order must not change; destruction runs backwards, with the game going first.
 */
#pragma once

#include "main/game.h"
#include "main/launch-options.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/mixer-audio.h"
#include "platform/sdl/window.h"

namespace quorble::bench {

// The game in a real window with sound, put together as the program does it.
struct WindowedGame {
    WindowedGame(const LaunchOptions& options, Console& console)
        : viewport(viewportOf(options.device)),
          window({"Benchmark", "images/icon-match.png", options.resourceFolder, viewport}, console),
          runtime(viewport, window.graphics()),
          audio(runtime, options.resourceFolder, console),
          system(console),
          game(options, {runtime, window.graphics(), audio, system, console}) {}

    void run() { window.run(runtime); }

    const platform::Viewport viewport;
    platform::Window window;
    platform::Runtime runtime;
    platform::MixerAudio audio;
    platform::DesktopSystem system;
    Game game;
};

} // namespace quorble::bench
