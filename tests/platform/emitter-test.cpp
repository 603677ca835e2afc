/*
 * Runs particle emitters on the rig's clock and reads the particles back from the draw commands,
 * one command for each live particle. Tests set only the numbers they are about, and a helper
 * fills in the rest. A fixed random seed makes runs repeatable.
 */
#include "platform/emitter.h"
#include "runtime-rig.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

const Quad& quadOf(const DrawCommand& command) {
    return std::get<DrawPicture>(command.shape).quad;
}

Point centreOf(const DrawCommand& command) {
    // Opposite corners give the centre whatever the rotation or size of the particle.
    return midpoint(quadOf(command)[0], quadOf(command)[2]);
}

class EmitterTest : public RuntimeRig {
protected:
    // Unless the numbers say otherwise: one opaque particle at a time, for a second each, without end.
    Emitter& emit(Group& parent, ParticleNumbers numbers, bool absolutePosition = false) {
        // insert() leaves keys that are already there, so the numbers from a test win over these.
        numbers.insert({{"maxParticles", 1},
                        {"particleLifespan", 1},
                        {"duration", -1},
                        {"startColorAlpha", 1},
                        {"finishColorAlpha", 1}});
        Random random(7);
        return parent.add<Emitter>(scheduler, random, EmitterParams{numbers, absolutePosition}, texture);
    }

    PicturePtr texture = graphics.loadPicture("spark.png");
};

TEST_F(EmitterTest, MovesParticlesByTheirParameters) {
    struct Case {
        ParticleNumbers numbers;
        Point afterHalfASecond;
    };
    const std::vector<Case> cases{
        {{{"speed", 100}, {"angle", 90}}, {0, 50}},
        {{{"speed", 100}, {"gravityx", -80}, {"gravityy", 160}}, {40, 20}},
        {{{"speed", 100}, {"radialAcceleration", 80}}, {59.5, 0}},
        {{{"speed", 1000}, {"tangentialAcceleration", 80}}, {500, 9.5}},
        {{{"emitterType", 1}, {"maxRadius", 100}, {"minRadius", 20}, {"rotatePerSecond", 180}}, {0, 60}},
    };
    for (const auto& [numbers, expected] : cases) {
        view->removeChildren();
        emit(*view, numbers);
        runtime.advance(500);
        EXPECT_LT(length(centreOf(picture().at(0)) - expected), 0.5) << expected.x << ", " << expected.y;
    }
}

TEST_F(EmitterTest, ChangesColourSizeAndRotationOverALife) {
    emit(*view, {{"startColorRed", 1},
                 {"finishColorBlue", 1},
                 {"startParticleSize", 10},
                 {"finishParticleSize", 30},
                 {"rotationEnd", 180},
                 {"blendFuncDestination", 1}});
    runtime.advance(500);
    const DrawCommand particle = picture().at(0);
    // Halfway through life, red has fallen from 1 to 0.5 and blue has risen to 0.5. The size is
    // 20, so the first corner starts at (-10, -10), and the 90 degrees turned by then carry it to
    // (10, -10).
    EXPECT_EQ(particle.color, (Color{0.5, 0, 0.5}));
    EXPECT_THAT(quadOf(particle)[0], IsNear(10, -10));
    EXPECT_EQ(particle.blend, Blend::additive);
}

TEST_F(EmitterTest, EmitsAtItsRateForItsDurationAndThenLetsTheClockRest) {
    emit(*view, {{"maxParticles", 10}, {"duration", 1.95}});
    std::vector<std::size_t> counts;
    // Ten particles living a second each means a birth every 100 ms. At 450 ms those of 0 to 400
    // are alive; at 2450 only those of 1500 to 1900 remain, since births stop at 1950; by 3000 the
    // last has died.
    for (const Millis step : {450, 1000, 1000, 550}) {
        runtime.advance(step);
        counts.push_back(picture().size());
    }
    EXPECT_THAT(counts, testing::ElementsAre(5, 10, 5, 0));
    EXPECT_EQ(scheduler.idleTime(), std::nullopt);
}

TEST_F(EmitterTest, VariedLivesKeepTheCrowdNearItsLimitButNeverAbove) {
    emit(*view, {{"maxParticles", 50}, {"particleLifespanVariance", 0.8}});
    // An hour passes first, so a slow drift in the number of particles would have shown by the
    // time the frames are counted.
    runtime.advance(3'600'000);
    for (int i = 0; i < 300; ++i) {
        runFrames(1);
        ASSERT_THAT(picture().size(), testing::AllOf(testing::Gt(35), testing::Le(50)));
    }
}

TEST_F(EmitterTest, LooksTheSameWhetherOrNotItWasDrawnMeanwhile) {
    std::vector<DrawList> pictures;
    for (const bool isDrawn : {true, false}) {
        view->removeChildren();
        // Both rounds start from the same seed, so the final pictures can be compared exactly. A
        // difference would mean that drawing itself moves particles or uses up random numbers.
        emit(*view,
             {{"maxParticles", 20}, {"speed", 50}, {"angleVariance", 180}, {"tangentialAcceleration", 90}});
        for (int i = 0; i < 320; ++i) {
            runtime.advance(16);
            if (isDrawn) {
                picture();
            }
        }
        pictures.push_back(picture());
    }
    EXPECT_EQ(pictures[0].size(), 20U);
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST_F(EmitterTest, AbsoluteParticlesStayWhereTheyWereBorn) {
    auto& carrier = view->add<Group>();
    emit(carrier, {{"maxParticles", 2}}, true).position = {10, 0};
    emit(carrier, {}).position = {10, 0};
    scheduler.startTween(carrier, {.time = 3000, .position = Point{300, 0}});
    // The carrier moves 100 a second and is at 280 after 168 frames, or 2800 ms. The absolute
    // particles were born at 2000 and 2500 ms, at 200 + 10 and 250 + 10, and ignore the later
    // turn. The third follows the carrier, and its offset (10, 0) turns into (0, 10).
    runFrames(165);
    carrier.rotation = 90;
    runFrames(3);

    const DrawList list = picture();
    ASSERT_EQ(list.size(), 3U);
    EXPECT_THAT(centreOf(list[0]), IsNear(210, 0));
    EXPECT_THAT(centreOf(list[1]), IsNear(260, 0));
    EXPECT_THAT(centreOf(list[2]), IsNear(280, 10));
}

TEST_F(EmitterTest, HostileNumbersStayBounded) {
    const double infinity = std::numeric_limits<double>::infinity();
    for (const char* name :
         {"maxParticles", "particleLifespan", "particleLifespanVariance", "duration", "speed"}) {
        for (const double value : {infinity, -infinity, std::nan(""), 1e-300, 0.0}) {
            view->removeChildren();
            ParticleNumbers numbers{{name, value}};
            // Added after the value under test, so it never replaces it; it only makes sure that
            // the other cases have a crowd of 100 with varied lives.
            numbers.insert({{"maxParticles", 100}, {"particleLifespanVariance", 0.5}});
            emit(*view, numbers);
            runtime.advance(1e9);
            const DrawList list = picture();
            EXPECT_LE(list.size(), 2000U) << name << " " << value;
            EXPECT_TRUE(list.empty() || std::isfinite(length(centreOf(list[0])))) << name << " " << value;
        }
    }
}

} // namespace
} // namespace platform
