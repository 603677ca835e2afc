#pragma once

#include "main/game.h"
#include "platform/sdl/offscreen.h"
#include "platform/silent-audio.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorble {

// Notes the links that the game opens, and opens none. It may stand for a page that is still fetching the
// files of play: until they are let in, what waits for them waits.
class RecordingSystem final : public platform::System {
public:
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    void hideStatusBar() override {}
    void whenPlayFilesArrive(const platform::Lifetime& owner, std::function<void()> ready) override {
        if (!holdsPlayFiles) {
            ready();
            return;
        }
        waiting = {owner.watch(), std::move(ready)};
    }

    void letPlayFilesIn() {
        holdsPlayFiles = false;
        if (auto [owner, ready] = std::exchange(waiting, {}); ready && !owner.expired()) {
            ready();
        }
    }

    std::vector<std::string> openedUrls;
    bool holdsPlayFiles = false;
    std::pair<platform::Lifetime::Watch, std::function<void()>> waiting;
};

// The whole game without a window, a sound card or real time. Points are centred content coordinates.
class Rig {
public:
    // The game's console lines go to `log`.
    Rig(const LaunchOptions& options, std::ostream& log);

    // Advances the clock frame by frame.
    void wait(Millis time);
    // A finger with no reach beyond the controls' edges, since the rig's screen has no size in points: a test
    // hits the point that it aims at.
    void touch(platform::TouchPhase phase, Point point);
    void tap(Point point);
    // Taps the middle of the topmost visible image of that frame, and answers whether there was one.
    bool press(std::string_view frame);
    void pressBackKey();
    bool writeScreenshot(const std::filesystem::path& file);

    std::string_view scene();
    // The top dialog's id, or "help".
    std::optional<std::string> overlay();
    bool isOnGameScreen() { return scene() == "game-scene"; }
    std::optional<Point> findFrame(std::string_view frame);
    const LinkUp& board() const { return game.linkUpEngine->board(); }
    Point centreOf(BoardIndex cell) const { return game.geometry.getPiecePos(cell); }

    Console console;
    platform::Offscreen screen;
    platform::Runtime runtime;
    platform::SilentAudio audio;
    RecordingSystem system;
    Game game;
};

} // namespace quorble
