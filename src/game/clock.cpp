/*
 * Draws a clock face with a filled sector and a hand that both follow time_ / maxTime_. setTime
 * and the wind-back each write time_ and call showTime, which works out the angle for fillAngle to
 * draw. The wind-back runs on a repeating timer and takes its step from the maxTime_ that setTime
 * last stored.
 */
#include "game/clock.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace quorble {

namespace {

constexpr double FULL_TURN = 360;
constexpr double HALF_TURN = 180;
constexpr double MIN_SECTOR = 1;
constexpr double SECTOR_SHARE_OF_FACE = 0.95;
constexpr double SECTOR_STROKE = 1;

constexpr Millis WIND_INTERVAL = 50;
constexpr double WIND_STEPS_PER_TURN = 20;

std::vector<Point> sector(double radius, double degrees) {
    std::vector<Point> vertices{{0, 0}};
    for (int degree = 0; degree <= degrees; ++degree) {
        const double radians = degree * std::numbers::pi / HALF_TURN;
        vertices.push_back({radius * std::sin(radians), -radius * std::cos(radians)});
    }
    return vertices;
}

} // namespace

Clock::Clock(VekTimer& vektimer, const Look& look)
    : vektimer_(vektimer),
      fillColor_(look.fillColor),
      bg_(add<Image>(look.face)),
      arcGroup_(add<Group>()),
      hand_(add<Image>(look.needle)) {
    const Image& bezel = add<Image>(look.bezel);
    radius_ = SECTOR_SHARE_OF_FACE * (look.face.sheet ? bg_ : bezel).size().width / 2;
    hand_.yScale = -1;
    fillAngle(0);
}

void Clock::setTime(double time, double maxTime) {
    time_ = time;
    maxTime_ = maxTime;
    showTime();
}

void Clock::windToTimeBackward(double target, Callback onDone) {
    time_ = time_ == 0 ? maxTime_ : time_;
    // With a maxTime_ of 60 a step is 3, so a full clock reaches 0 in 20 ticks of 50 ms.
    const auto windOneStep = [this, target, step = maxTime_ / WIND_STEPS_PER_TURN,
                              onDone = std::move(onDone)] {
        // Landing exactly on the target is what lets the comparison below end the timer.
        time_ = std::max(time_ - step, target);
        showTime();
        if (time_ == target) {
            // Comes before onDone, because a callback may wind the clock again and a later cancel
            // would stop that new timer.
            windBack_.cancel();
            if (onDone) {
                onDone();
            }
        }
    };
    windBack_.cancel();
    windBack_ = vektimer_.performWithDelay(lifetime(), WIND_INTERVAL, windOneStep, platform::ENDLESS);
}

void Clock::showTime() {
    // Even at time 0 a sliver of one degree stays visible.
    fillAngle(std::clamp(maxTime_ > 0 ? time_ / maxTime_ * FULL_TURN : 0, MIN_SECTOR, FULL_TURN));
}

void Clock::fillAngle(double degrees) {
    arcGroup_.removeChildren();
    if (degrees != 0) {
        arcGroup_.add<platform::Polygon>(sector(radius_, degrees), fillColor_, SECTOR_STROKE);
    }
    // The constructor flips the needle, so it points down when unrotated; 0 degrees turns it by
    // -180, to twelve o'clock.
    hand_.rotation = degrees - HALF_TURN;
}

} // namespace quorble
