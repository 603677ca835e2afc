/*
 * Turns drags, wheel notches and momentum into a vertical shift of the content, and paints an
 * indicator for it. `handleTouch` leads to `dragTo`, which also measures the finger's speed, and
 * then to `letGo`, which may start `glide` on every frame. All of them move the content through
 * `scrollTo`, which keeps it within its range. The offset is not stored but read back from the
 * content's position.
 */
#include "platform/widgets.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double WHEEL_STEP = 36;
// Less than this is rounding in content that was made to fit.
constexpr double SMALLEST_OVERFLOW = 0.01;
// The time over which the finger's speed is averaged; a finger that has rested this long lets go still.
constexpr Millis SPEED_MEMORY = 80;
// Momentum falls to 1/e in this time.
constexpr Millis GLIDE_DECAY = 325;
// In units a millisecond.
constexpr double SLOWEST_GLIDE = 0.02;
constexpr double FASTEST_GLIDE = 3;

constexpr double INDICATOR_WIDTH = 3;
constexpr double INDICATOR_INSET = 2;
constexpr double INDICATOR_MIN_LENGTH = 16;
// Shows on light and dark ground alike.
constexpr Color INDICATOR_COLOR{0.6, 0.6, 0.62, 0.7};

} // namespace

ScrollView::ScrollView(Scheduler& scheduler, Size size)
    : scheduler_(scheduler),
      area_(Bounds::around({}, size)),
      content_(add<Container>(area_).addAt<Group>({area_.x, area_.y})) {}

Group& ScrollView::content() {
    return *content_;
}

bool ScrollView::canScroll() const {
    return maxOffset() > SMALLEST_OVERFLOW;
}

void ScrollView::scrollByWheel(double notches) {
    glide_.cancel();
    // A NaN would pass through the clamp in `scrollTo` and stay in the content's position, from
    // which later offsets are reckoned.
    if (std::isfinite(notches)) {
        scrollTo(offset() + notches * WHEEL_STEP);
    }
}

void ScrollView::handleTouch(const TouchEvent& event) {
    const double y = toContent().unapply(event.position).value_or(Point{}).y;
    if (event.phase == TouchPhase::began) {
        glide_.cancel();
        speed_ = 0;
        unmeasuredWay_ = 0;
        fingerY_ = y;
        lastStep_ = scheduler_.now();
    } else if (event.phase == TouchPhase::moved) {
        dragTo(y);
    } else if (event.phase == TouchPhase::ended) {
        letGo();
    }
}

void ScrollView::paint(const Placement& placement, DrawList& list) const {
    Group::paint(placement, list);
    if (!canScroll()) {
        return;
    }
    const double range = maxOffset();
    const double track = area_.height - 2 * INDICATOR_INSET;
    // With a height of 200 and a range of 200 the track is 196 and the thumb 98, half of it, as
    // half the content is visible. Very long content still gets the minimum length.
    const double thumb = std::max(INDICATOR_MIN_LENGTH, track * area_.height / (area_.height + range));
    // The offset can exceed the range when content has shrunk since the last scroll, so the share
    // is capped at 1. `canScroll` has ruled out a range of 0.
    const Bounds indicator{area_.x + area_.width - INDICATOR_INSET - INDICATOR_WIDTH,
                           area_.y + INDICATOR_INSET + (track - thumb) * std::min(offset() / range, 1.0),
                           INDICATOR_WIDTH, thumb};
    paintShape(DrawTriangles::filling(placement.transform.corners(indicator)), INDICATOR_COLOR, placement,
               list);
}

double ScrollView::offset() const {
    return area_.y - content_->position.y;
}

double ScrollView::maxOffset() const {
    const Bounds filled = content_->localBounds();
    return std::max(0.0, filled.y + filled.height - area_.height);
}

// Returns false if the wish was cut off at an end, which tells `glide` to stop.
bool ScrollView::scrollTo(double wanted) {
    const double reached = std::clamp(wanted, 0.0, maxOffset());
    content_->position.y = area_.y - reached;
    return reached == wanted;
}

// Several moves may arrive within one frame, at one time on the clock; their way counts towards the next.
void ScrollView::dragTo(double y) {
    // A finger that moves up from 50 to 30 adds 20 to the offset.
    scrollTo(offset() + fingerY_ - y);
    unmeasuredWay_ += fingerY_ - y;
    fingerY_ = y;
    if (const Millis passed = scheduler_.now() - lastStep_; passed > 0) {
        // A step of 16 ms counts for 0.4 of the new speed; one of 40 ms or more replaces the old
        // speed entirely.
        const double weight = std::min(1.0, 2 * passed / SPEED_MEMORY);
        speed_ = std::lerp(speed_, unmeasuredWay_ / passed, weight);
        unmeasuredWay_ = 0;
        lastStep_ = scheduler_.now();
    }
}

void ScrollView::letGo() {
    if (scheduler_.now() - lastStep_ < SPEED_MEMORY && std::abs(speed_) > SLOWEST_GLIDE) {
        speed_ = std::clamp(speed_, -FASTEST_GLIDE, FASTEST_GLIDE);
        // From here on this is the clock of the glide. Otherwise its first step would also cover
        // the time since the last move.
        lastStep_ = scheduler_.now();
        glide_.cancel();
        glide_ = scheduler_.onEveryFrame(lifetime(), [this] { glide(); });
    }
}

void ScrollView::glide() {
    const double kept = std::exp((lastStep_ - scheduler_.now()) / GLIDE_DECAY);
    // The exact way under exponential decay, so it does not depend on the frame rate. A speed of 1
    // covers about 205 units in 325 ms and has then fallen to 0.37.
    const bool isFree = scrollTo(offset() + speed_ * GLIDE_DECAY * (1 - kept));
    lastStep_ = scheduler_.now();
    speed_ *= kept;
    if (!isFree || std::abs(speed_) < SLOWEST_GLIDE) {
        glide_.cancel();
    }
}

} // namespace platform
