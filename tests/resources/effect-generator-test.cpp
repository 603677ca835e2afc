/*
 * Follows effects through simulated time by the emitters and images they put into a group. The
 * fixture writes small particle files, lets init read them and then deletes them, so later calls
 * have to work from memory; its TearDown also fails if a picture was loaded after that. Because
 * partsAt moves the clock forward, the times within a test have to rise.
 */
#include "resources/effect-generator.h"

#include "support/captured-console.h"
#include "support/fake-graphics.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>

namespace quorble {
namespace {

using testing::ElementsAre;

// The same values as in the files written below. They are exact in binary, so they can be compared
// without a tolerance.
constexpr Color FILE_COLOR = {0.125, 0.25, 0.5, 0.75};

class Effects : public testing::Test {
protected:
    // The files have to exist before init. No file is written for the projectile, and that of the
    // rotating board breaks off inside its first tag; the last test counts on both.
    Effects() {
        for (const char* name : {"piece-destroy-dust", "bomb-fire", "bomb-smoke", "nuke-fire",
                                 "board-attention-effect", "multi-destroy"}) {
            writeFile(name, R"(<a><startColor red="0.125" green="0.25" blue="0.5" alpha="0.75"/></a>)");
        }
        writeFile("rotate-board", "<a");
        effects.init();
        // From here on, no effect may need a file.
        std::filesystem::remove_all(folder.path() / "images");
        // What init loads is allowed, so it is dropped from the list that TearDown checks.
        graphics.loadedPaths.clear();
    }
    void TearDown() override { EXPECT_THAT(graphics.loadedPaths, testing::IsEmpty()); }

    void writeFile(const std::string& name, std::string_view text) const {
        folder.write("images/effects/particles/" + name + ".pex", text);
    }
    // The index counts what is in the group now, so a part moves down when one below it goes.
    DisplayObject& part(std::size_t index) const { return *group.children().at(index); }
    // What the group holds at that time, bottom to top: E for an emitter and I for an image.
    std::string partsAt(Millis time) {
        // The argument is a time on the scheduler's clock, not a step.
        scheduler.advance(time - scheduler.now());
        std::string parts;
        for (const auto& child : group.children()) {
            parts += dynamic_cast<Emitter*>(child.get()) ? 'E' : 'I';
        }
        return parts;
    }

    test::TempFolder folder;
    test::FakeGraphics graphics;
    test::CapturedConsole console;
    Scheduler scheduler;
    VekTimer vektimer{scheduler};
    Random random{1};
    EffectGenerator effects{folder.path(), graphics, scheduler, vektimer, random, console};
    // Declared last and so destroyed first, while the scheduler and the effects still exist.
    Group group;
};

TEST_F(Effects, EachPieceShrinksAndBurstsAtItsOwnPlace) {
    effects.createPieceDestroyEffect({10, 1}, group, {}, 0.95);
    effects.createPieceDestroyEffect({20, 2}, group, {}, 0.95);
    EXPECT_DOUBLE_EQ(part(0).xScale, 0.95);
    EXPECT_EQ(partsAt(249), "II");
    // At 250 ms each shrinking image gives way to an emitter and two images. The images are gone
    // by 1000, and the emitters end at 1750, 1500 ms after they began.
    ASSERT_EQ(partsAt(250), "EIIEII");
    for (std::size_t i = 0; i < 6; ++i) {
        // Parts 0 to 2 belong to the first piece and 3 to 5 to the second.
        EXPECT_EQ(part(i).position, (i < 3 ? Point{10, 1} : Point{20, 2}));
    }
    EXPECT_EQ(partsAt(1000), "EE");
    EXPECT_EQ(partsAt(1749), "EE");
    EXPECT_EQ(partsAt(1750), "");
}

TEST_F(Effects, TheBombSkullFadesAsItGrowsAndTheNukeSkullAfterwards) {
    effects.createBombDestroyEffect({}, group);
    effects.createNukeExplodeEffect({}, group);
    // The bomb gives "EEI" and the nuke "EI", so part 2 is the bomb's skull and part 4 the nuke's.
    ASSERT_EQ(partsAt(749), "EEIEI");
    EXPECT_NEAR(part(2).alpha, 0.25, 0.001);
    EXPECT_NEAR(part(2).yScale, 2, 0.001);
    EXPECT_EQ(part(4).alpha, 0.5);
    ASSERT_EQ(partsAt(875), "EEEI");
    // The bomb's skull has gone, so the nuke's is now part 3. Its fade from 0.5 runs from 750 to
    // 1000 and is halfway at 875.
    EXPECT_DOUBLE_EQ(part(3).alpha, 0.25);
    EXPECT_EQ(partsAt(1000), "EEE");
}

TEST_F(Effects, AnEmitterLivesItsTimeWithoutThePauses) {
    effects.createBoardAttentionEffect({}, group);
    vektimer.pauseAll();
    scheduler.advance(1000);
    vektimer.resumeAll();
    // The second spent paused does not count: 2500 ms of life end at 3500.
    EXPECT_EQ(partsAt(3499), "E");
    EXPECT_EQ(partsAt(3500), "");
}

TEST_F(Effects, AnEffectEndsWithItsGroup) {
    Group& screen = group.add<Group>();
    effects.createPieceDestroyEffect({}, screen, {}, 1);
    effects.createNukeExplodeEffect({}, screen);
    scheduler.advance(100);
    screen.removeSelf();
    // Nothing may stay scheduled, or it would later act on parts that went with the screen.
    EXPECT_EQ(scheduler.liveTimers() + scheduler.liveTweens(), 0);
    EXPECT_EQ(partsAt(5000), "");
}

TEST_F(Effects, ATintReachesOnlyItsOwnEmitter) {
    // The tinted effect comes first, so a tint that leaked into shared settings would show in the
    // second one.
    effects.createBoardAttentionEffect({}, group, Color{1, 0, 0});
    effects.createBoardAttentionEffect({}, group);
    // The tint replaces the colour, while the alpha stays that of the file.
    EXPECT_EQ(dynamic_cast<Emitter&>(part(0)).startColor(), (Color{1, 0, 0, FILE_COLOR.a}));
    EXPECT_EQ(dynamic_cast<Emitter&>(part(1)).startColor(), FILE_COLOR);

    const auto aura = [&](int value) {
        return effects.createMultiDestroyAttentionEffect(value)->startColor();
    };
    // 1 and 7 have colours of their own; 0 and 8, just outside, keep the file's colour.
    EXPECT_THAT((std::vector{aura(1), aura(7), aura(0), aura(8)}),
                ElementsAre(Color{0.95, 0.95, 0.21, FILE_COLOR.a}, Color{0.98, 0.5, 0.21, FILE_COLOR.a},
                            FILE_COLOR, FILE_COLOR));
}

TEST_F(Effects, AMissingOrMalformedFileIsReportedAndItsEffectSkipped) {
    // Both complaints come from init, before either effect is asked for.
    EXPECT_THAT(console.take(), testing::ContainsRegex("projectile.pex.*rotate-board.pex"));
    effects.createRotateBoardEffect({}, group);
    EXPECT_EQ(partsAt(0), "");
    // This one hands its emitter to the caller, who therefore has to be ready for null.
    EXPECT_EQ(effects.createProjectileEffect(), nullptr);
}

} // namespace
} // namespace quorble
