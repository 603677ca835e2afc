/*
 * Drives a game through text commands, one line each, and reads the answers as JSON. A command
 * that works answers an empty object, a malformed one answers an object with the single key
 * "error", and "state" answers a description of the screen, the sounds, the service calls and the
 * game. Each test launches its own installation and begins at the splash screen. Reading the state
 * also empties its list of service calls, so the order of the reads matters.
 */
#include "rig/driver.h"
#include "support/installation.h"

namespace quorble::test {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

Strings keysOf(const Json& object) {
    Strings keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

class Driver : public testing::Test, public Installation {
protected:
    Driver() { launch(); }

    Json ask(const std::string& line) {
        const std::string answer = runDriverCommand(rig(), line);
        // An answer has to fit on one line, or a reader that takes a line per command would lose
        // its place.
        EXPECT_EQ(answer.find('\n'), std::string::npos);
        return Json::parse(answer);
    }
    // Answers the state afterwards.
    Json run(const Strings& lines) {
        // Each command must succeed with an empty object, so "state" itself cannot be among the
        // lines. An empty list just reads the state.
        for (const std::string& line : lines) {
            EXPECT_EQ(ask(line), Json::object()) << line;
        }
        return ask("state");
    }
};

TEST_F(Driver, TheStateHasItsKeysOnAndOffTheGameScreen) {
    Json state = run({});
    EXPECT_THAT(keysOf(state), UnorderedElementsAre("scene", "overlay", "exited", "frames", "texts", "sounds",
                                                    "services", "urls", "live", "game"));
    EXPECT_THAT(keysOf(state["live"]), UnorderedElementsAre("objects", "tweens", "timers"));
    for (const char* key : {"scene", "overlay", "exited", "frames", "texts", "sounds", "services", "game"}) {
        const Json splash =
            R"({"scene": "splash", "overlay": null, "exited": false, "frames": [], "texts": [],
                                "sounds": [], "services": [], "game": null})"_json;
        EXPECT_EQ(state[key], splash[key]) << key;
    }

    state = run({"wait 3000", "press PLAY-BUTTON"});
    EXPECT_EQ(state["overlay"], "gameModes");
    EXPECT_THAT(state["services"].get<Strings>(), Contains("analytics.logEvent design Clicked:play"));
    EXPECT_THAT(state["sounds"].get<Strings>(), Contains("menu"));
    state = run({"press SCORE-PANIC-MODE"});
    // The click logged before was handed out by the previous state, so the list now holds only
    // calls made since then, and there are none.
    EXPECT_THAT(state["services"], IsEmpty());
    EXPECT_EQ(state["game"]["ready"], false);
    EXPECT_THAT(keysOf(state["game"]),
                UnorderedElementsAre("mode", "level", "score", "combo", "remainingTime", "elapseTime",
                                     "state", "ready", "tutorialStep", "board", "locked", "origin"));
}

TEST_F(Driver, PlaysTheTutorialsFirstMove) {
    Json state = run({"wait 3000", "press PLAY-BUTTON", "press ZEN-MODE", "wait 7000"})["game"];
    EXPECT_EQ(state["mode"], 1);
    EXPECT_EQ(state["ready"], true);
    EXPECT_EQ(state["tutorialStep"], 1);
    EXPECT_EQ(state["origin"], Json::array({-55, -144}));
    EXPECT_EQ(state["locked"], Json::array());
    EXPECT_EQ(state["board"].size(), 8U);
    EXPECT_EQ(state["board"][0], Json::array({2, 1, 2, 4, 7, 1, 6, 4}));
    // Cell centres lie 40.5 apart from the origin (-55, -144). So 66.5 is -55 + 3 × 40.5, column
    // 3, and -103.5 is row 1. Moving to -63 reaches row 2, which is the swap taught as the first
    // step.
    state = run({"touch began 66.5 -103.5", "touch moved 66.5 -63", "touch ended 66.5 -63", "wait 1000"});
    EXPECT_GT(state["game"]["score"], 0);
}

TEST_F(Driver, TakesNamesWithBlanksAndSystemEvents) {
    // The splash screen would be over after 3 seconds. It is still there after 5 because a
    // suspended game does not move on.
    EXPECT_EQ(run({"system suspend", "wait 5000"})["scene"], "splash");
    // Blanks around a command and a trailing carriage return are dropped, 3e3 counts as 3000, and
    // the blank inside the frame's name is kept.
    const Json state = run({"system resume", " wait  3e3 \r", "press MORE GAMES-BUTTON \r"});
    EXPECT_THAT(state["services"].get<Strings>(), Contains("ads.showMoreApps"));
    EXPECT_EQ(run({"key back"})["exited"], false);
    EXPECT_EQ(run({"system exit", "wait 100", "key back"})["exited"], true);
}

TEST_F(Driver, AMalformedCommandGetsAnErrorAndChangesNothing) {
    run({"wait 3000"});
    // The run before has already handed out its service calls, so this state and the one at the
    // end can be equal if the bad lines do nothing.
    const Json before = run({});
    // Covers missing, surplus and unknown words as well as numbers that are negative, not finite,
    // too large or followed by letters. The bytes \xff\xfe are not valid UTF-8, and even then the
    // answer must be JSON that parses.
    for (const char* line : {"",
                             "  ",
                             "jump",
                             "WAIT 1",
                             "wait",
                             "wait soon",
                             "wait -1",
                             "wait nan",
                             "wait 1e99",
                             "wait 10ms",
                             "wait 1 2",
                             "touch",
                             "touch down 0 0",
                             "touch began 0",
                             "touch began 0 inf",
                             "touch began -190 -110 0",
                             "press",
                             "press NO-SUCH-FRAME",
                             "press \xff\xfe",
                             "key",
                             "key home",
                             "key back twice",
                             "system",
                             "system reboot",
                             "system exit now",
                             "shot",
                             "dialog pause",
                             "state now"}) {
        EXPECT_EQ(keysOf(ask(line)), Strings{"error"}) << line;
    }
    EXPECT_EQ(run({}), before);
}

} // namespace
} // namespace quorble::test
