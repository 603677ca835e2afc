/*
 * Checks the rules that need no running game: the tables of levels and stones, the countdown, and
 * the parts of the display that move with time. The tables are compared value by value on both
 * sides of each change. The rest stands on Timed, whose scheduler moves only when a test advances
 * it, so durations can be checked to the millisecond. Countdown records the calls it receives as
 * an observer, and Hud supplies artwork and a layer to draw in.
 */
#include "game/ambience-managers.h"
#include "game/clock.h"
#include "game/level-tables.h"
#include "game/progress-meter.h"
#include "game/timer-manager.h"
#include "support/captured-console.h"
#include "support/fake-graphics.h"
#include "support/source-folders.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace quorble {
namespace {

using testing::ElementsAre;

TEST(LevelTables, Arcade) {
    struct Row {
        int level, phase, stones, seconds;
    };
    // The rows take the first and last level of each phase. The stones wanted fall at each border,
    // from 60 to 6 for example, while the time goes on rising.
    for (const Row row : {Row{1, 1, 15, 210},
                          {10, 1, 60, 480},
                          {11, 2, 6, 510},
                          {20, 2, 33, 780},
                          {21, 3, 4, 1440},
                          {30, 3, 22, 1980},
                          {31, 4, 3, 2460},
                          {50, 4, 22, 3600}}) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(arcadePhaseOfLevel(row.level), row.phase);
        EXPECT_EQ(arcadeRequiredStones(row.level), row.stones);
        EXPECT_EQ(timeLimitOfLevel(GAME_MODE_ARCADE, row.level), row.seconds);
    }
}

TEST(LevelTables, ScorePanicTimeDropsAtLevelSix) {
    // The time grows by 20 a level, starts again from 210 at level 6 and stops at 1800: level 86
    // would otherwise have 1810.
    for (const auto [level, target, seconds] :
         {std::array{1, 1000, 260}, {5, 1400, 340}, {6, 1500, 210}, {85, 9400, 1790}, {86, 9500, 1800}}) {
        EXPECT_EQ(scorePanicTarget(level), target);
        EXPECT_EQ(timeLimitOfLevel(GAME_MODE_SCORE_PANIC, level), seconds);
    }
}

TEST(LevelTables, StonePromotion) {
    using ByPhase = std::array<PieceValue, ARCADE_PHASES>;
    struct Row {
        PieceValue matched;
        int longest;
        ByPhase left;
    };
    // A longer run can skip a kind, but not beyond what the phase allows. Four of 11 leave 13 in
    // phase 3 but only 12 in phase 2, and a match of the phase's highest kind leaves 0.
    for (const Row& row : {Row{7, 3, {11, 11, 11, 11}},
                           {11, 3, {0, 12, 12, 12}},
                           {11, 4, {0, 12, 13, 13}},
                           {12, 3, {0, 0, 13, 13}},
                           {12, 5, {0, 0, 13, 14}},
                           {13, 4, {0, 0, 0, 14}},
                           {14, 3, {0, 0, 0, 0}}}) {
        for (int phase = 1; phase <= ARCADE_PHASES; ++phase) {
            EXPECT_EQ(arcadePromotion(phase, row.matched, row.longest), row.left[phase - 1])
                << row.longest << " of " << row.matched << " in phase " << phase;
        }
    }
}

// The timer is built from the scheduler, so the scheduler has to be declared first.
class Timed : public testing::Test {
protected:
    Scheduler scheduler;
    VekTimer vektimer{scheduler};
};

class Countdown : public Timed, public CountdownObserver {
protected:
    // Hands over the record and empties it, so each expectation sees only the calls of its own
    // stretch of time.
    std::vector<std::string> heardIn(Millis time) {
        scheduler.advance(time);
        return std::exchange(heard_, {});
    }

    TimerManager countdown{vektimer};

private:
    void timerTick(std::string_view, int percentLeft, int secondsLeft) override {
        heard_.push_back(std::to_string(secondsLeft) + " s, " + std::to_string(percentLeft) + "%");
    }
    void timerElapsed(std::string_view) override { heard_.emplace_back("end"); }
    // Notes whether the countdown still counts as frozen at the moment of the call, so the order
    // of the two shows in the record.
    void unFreezeLevelTimer() override { heard_.emplace_back(countdown.isFrozen() ? "thaw" : "late thaw"); }

    std::vector<std::string> heard_;
};

TEST_F(Countdown, CountsAnInterruptedSecondInFullAndEndsOnce) {
    countdown.init(3, "id", *this);
    countdown.start();
    // Two of three seconds are 66.7 percent, which is cut to 66. The 700 ms already begun are lost
    // in the pause, so the next second takes its full 1000 ms after the restart.
    EXPECT_THAT(heardIn(1700), ElementsAre("2 s, 66%"));
    countdown.pause();
    EXPECT_THAT(heardIn(5000), ElementsAre());
    countdown.start();
    EXPECT_THAT(heardIn(999), ElementsAre());
    EXPECT_THAT(heardIn(9000), ElementsAre("1 s, 33%", "0 s, 0%", "end"));
}

TEST_F(Countdown, AFreezeOfTenLastsElevenStepsAndIsNotAddedTo) {
    countdown.init(100, "id", *this);
    countdown.start();
    countdown.freeze(10);
    EXPECT_THAT(heardIn(4000), ElementsAre());
    // A second freeze at 4 s begins its eleven steps anew and the thaw comes at 15 s. Added to the
    // first, it would come later.
    countdown.freeze(10);
    EXPECT_THAT(heardIn(10'000), ElementsAre());
    EXPECT_THAT(heardIn(1000), ElementsAre("thaw"));
    EXPECT_THAT(heardIn(1000), ElementsAre("99 s, 99%"));

    countdown.freeze(10);
    // A new countdown drops the freeze, so its first second is counted at once.
    countdown.init(50, "id", *this);
    countdown.start();
    EXPECT_THAT(heardIn(1000), ElementsAre("49 s, 98%"));
}

// The artwork is built from the console, graphics and scheduler, so it is declared after them.
class Hud : public Timed {
protected:
    Hud() { art.loadGameAssets(); }

    test::CapturedConsole console;
    test::FakeGraphics graphics;
    Datablock art{test::assetFolder(), graphics, scheduler, console};
    Group layer;
};

TEST_F(Hud, TheClocksNeedleFollowsTheTimeAndWindsBackInTwentiethsOfTheLimit) {
    auto& clock = layer.add<Clock>(
        vektimer,
        Clock::Look{art.gameFrame("clock"), art.gameFrame("clock1"), art.gameFrame("clock-needle"), {}});
    const DisplayObject& needle = *clock.children().at(2);
    // Half the limit stands at 0 degrees, and a time beyond the limit stays at 180.
    for (const auto [time, rotation] : {std::array{0, -179}, {100, 0}, {250, 180}}) {
        clock.setTime(time, 200);
        EXPECT_DOUBLE_EQ(needle.rotation, rotation);
    }
    // Each step takes 50 ms and goes back a twentieth of the limit, here 10. From 37 that makes
    // four steps, the last one shorter, and from 0 the needle goes round all twenty.
    for (const auto [time, windTime] : {std::array{0, 1000}, {37, 200}}) {
        int done = 0;
        clock.setTime(time, 200);
        clock.windToTimeBackward(0, [&done] { ++done; });
        scheduler.advance(windTime - 1);
        EXPECT_EQ(done, 0);
        scheduler.advance(1);
        EXPECT_DOUBLE_EQ(needle.rotation, -179);
        scheduler.advance(500);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(Hud, TheProgressBarGlidesAHundredUnitsASecondAndKeepsItsLeftEdge) {
    ProgressMeter meter(art, vektimer);
    meter.init(layer, {0, 0});
    meter.showMeter();
    const DisplayObject& fill = *layer.children().at(1);
    const double full = fill.size().width;
    struct Row {
        double percent;
        Millis time;
        double width;
    };
    // In 100 ms the bar loses 10 units, and in 70 ms it gains 7. Five seconds let it arrive, and
    // 150 percent fills it no further than 100.
    for (const Row row : {Row{0, 100, full - 10},
                          {0, 5000, 0},
                          {50, 70, 7},
                          {50, 5000, std::floor(full / 2)},
                          {150, 5000, std::floor(full)}}) {
        meter.update(row.percent);
        scheduler.advance(row.time);
        EXPECT_NEAR(fill.xScale * full, row.width, 1e-9);
        // The fill is placed by its centre, so it has to shift by half of each change in width for
        // the left edge to stay put.
        EXPECT_NEAR(fill.position.x - row.width / 2, -full / 2, 0.5);
    }
    EXPECT_EQ(scheduler.liveTimers(), 0);
}

TEST_F(Hud, AChangeOfBackgroundOutlastsADimPulseThatCutsIntoIt) {
    BackgroundManager background(art, scheduler, {480, 320});
    background.init(layer);
    background.loadBackground();
    const auto shownPicture = [this] { return graphics.loadedPaths.back(); };
    const DisplayObject& dimmer = *layer.children().back();
    background.dimBackground(Background::change);
    scheduler.advance(1000);
    // The second pulse asks for no change itself, but must not lose the one pending. The new
    // picture comes 2000 ms after it, at 3000 ms in all.
    background.dimBackground();
    scheduler.advance(1999);
    EXPECT_EQ(shownPicture(), "images/game/bg-1.jpg");
    scheduler.advance(1);
    EXPECT_EQ(shownPicture(), "images/game/bg-2.jpg");
    EXPECT_TRUE(dimmer.isVisible);
    scheduler.advance(2000);
    EXPECT_FALSE(dimmer.isVisible);
    EXPECT_EQ(shownPicture(), "images/game/bg-2.jpg");
}

} // namespace
} // namespace quorble
