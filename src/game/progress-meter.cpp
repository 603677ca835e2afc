/*
 * Shows a bar with a fill that creeps towards the latest percentage. `init` must come first, as
 * `showMeter` does nothing without a layer. `update` only sets the target width; a repeating timer
 * then runs `animUpdate` until the width reaches it.
 */
#include "game/progress-meter.h"

#include "board/linkup-constants.h"

#include <algorithm>
#include <cmath>

namespace quorble {

namespace {

// The fill moves one content unit in each.
constexpr Millis STEP_INTERVAL = 10;
constexpr Millis FLASH_TIME = 150;

} // namespace

void ProgressMeter::init(Group& layer, Point position) {
    group_ = layer;
    position_ = position;
}

void ProgressMeter::showMeter(Fill fill) {
    if (bar_ || !group_) {
        return;
    }
    fill_ = fill;
    bar_ = group_->addAt<Image>(position_, datablock_.gameFrame("progress-bar"));
    meter_ = group_->addAt<Image>(position_, datablock_.gameFrame("progress-bar-point1"));
    maxSize_ = currentSize_ = meter_->size().width;
}

void ProgressMeter::hideMeter() {
    bar_.remove();
    meter_.remove();
}

void ProgressMeter::update(double percent) {
    updateTimer_.cancel();
    if (!meter_ || maxSize_ == 0) {
        return;
    }
    const double done = maxSize_ * std::min(percent, 100.0) / 100;
    // With a full width of 200, 33 percent gives a target of 66, or 134 when the bar shows what is
    // left.
    targetSize_ = std::floor(fill_ == Fill::whatIsDone ? done : maxSize_ - done);
    updateTimer_ = vektimer_.performWithDelay(
        meter_->lifetime(), STEP_INTERVAL, [this] { animUpdate(); }, platform::ENDLESS);
}

void ProgressMeter::animUpdate() {
    // Gives the target itself once it is within one unit, so the equality test that stops the
    // timer is met.
    currentSize_ = std::clamp(targetSize_, currentSize_ - 1, currentSize_ + 1);
    doUpdate(currentSize_);
    if (currentSize_ == targetSize_) {
        updateTimer_.cancel();
    }
}

// The fill keeps its left edge.
void ProgressMeter::doUpdate(double width) {
    meter_->xScale = width / maxSize_;
    // At half of 200 the centre moves 50 to the left.
    meter_->position.x = position_.x - (maxSize_ - std::ceil(width)) / 2;
}

void ProgressMeter::flashMeter(Color color) {
    if (bar_ && !flash_.isPending()) {
        bar_->fill = color;
        flash_ =
            vektimer_.performWithDelay(bar_->lifetime(), FLASH_TIME, [this] { bar_->fill = WHITE_COLOR; });
    }
}

} // namespace quorble
