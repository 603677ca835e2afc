/*
 * Adds to the game harness what a test needs to work the screens by hand, and turns JSON records
 * into the Lua text of older saves. The actions send their input through the rig and then let time
 * pass until the overlay or scene has settled, so the next step meets a finished screen. The
 * constructor launches nothing: a test writes its files, then launches, then acts. On destruction
 * the log is searched for errors and warnings.
 */
#pragma once

#include "support/game-test.h"

namespace quorble::test {

constexpr Millis SCENE_FADE = 2000;
// A little more than an overlay takes to open or close.
constexpr Millis OVERLAY_SETTLES = 350;

// Keys made of digits alone become bracketed numbers: {"1": 5, "a": true} gives {[1] = 5, a =
// true, }, whose trailing comma Lua accepts.
inline std::string legacyLiteral(const Json& value) {
    if (!value.is_object()) {
        return value.dump();
    }
    std::string text = "{";
    for (const auto& [key, member] : value.items()) {
        const bool isNumber = key.find_first_not_of("0123456789") == std::string::npos;
        text += (isNumber ? "[" + key + "]" : key) + " = " + legacyLiteral(member) + ", ";
    }
    return text + "}";
}

// A record as the earlier release stored it.
inline std::string legacyText(const Json& record) {
    return "local function init() return " + legacyLiteral(record) + " end";
}

// An installation whose screens are worked by hand, at a player's pace. It expects a quiet console.
class Installation : public GameHarness {
public:
    explicit Installation(EngineType type = EngineType::swap, const char* device = "android-phone")
        : GameHarness(type, platform::deviceProfile(device).value()) {}
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;
    ~Installation() {
        // The app goes first, so that what it logs while being torn down is searched too.
        kill();
        EXPECT_THAT(takeLog(), testing::Not(testing::ContainsRegex("ERROR|WARNING")));
    }

    void press(std::string_view frame) {
        EXPECT_TRUE(rig().press(frame)) << frame;
        wait(OVERLAY_SETTLES);
    }
    void back() {
        rig().pressBackKey();
        wait(OVERLAY_SETTLES);
    }
    void open(DialogRequest request) {
        game().showOverlay(std::move(request));
        wait(OVERLAY_SETTLES);
    }
    void leaveForMenu() {
        back();
        press("MENU");
        wait(SCENE_FADE);
    }
    void runOutOfTime(int score) {
        playSaved({.mode = GAME_MODE_SCORE_PANIC,
                   .level = 3,
                   .score = score,
                   .remainingTime = 2,
                   .board = {"11.1"}});
        ASSERT_TRUE(waitUntil([this] { return rig().overlay() == "gameOver"; }));
        wait(OVERLAY_SETTLES);
    }

    // "scene" or "scene/overlay".
    std::string where() {
        const auto overlay = rig().overlay();
        return std::string(rig().scene()) + (overlay ? "/" + *overlay : "");
    }
    Point placeOf(std::string_view frame) { return rig().findFrame(frame).value(); }
    Json saved(const std::string& file) {
        // Flushed first, as a running app's save may not have reached the folder yet.
        game().clients.flush();
        return readFile(file);
    }
};

} // namespace quorble::test
