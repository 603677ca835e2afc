/*
 * Plays named frame sequences by the scheduler's animations. `play` replaces the running animation
 * with one whose progress from 0 to 1 spans all the passes, and `show` turns that progress into
 * the frame number that `paint` draws.
 */
#include "platform/sprite.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Keeps rounding from holding a frame past the very moment at which the next is due.
constexpr double STEP_TOLERANCE = 1e-9;

int passesOf(const Sequence& sequence) {
    return std::max(sequence.passes, 1);
}

} // namespace

Sprite::Sprite(Scheduler& scheduler, ImageSheetPtr sheet, std::vector<Sequence> sequences)
    : scheduler_(scheduler), sequences_(std::move(sequences)), frame_{std::move(sheet), 1} {
    if (!sequences_.empty()) {
        show(sequences_.front(), 0);
    }
}

Task Sprite::play(std::string_view sequence, Callback onEnded) {
    playing_.cancel();
    const auto found = std::ranges::find(sequences_, sequence, &Sequence::name);
    if (found == sequences_.end()) {
        // It ends at once, so that no caller waits for ever.
        playing_ = scheduler_.startAnimation(lifetime(), 0, {}, std::move(onEnded));
        return playing_;
    }
    show(*found, 0);
    playing_ = scheduler_.startAnimation(
        lifetime(), found->time * passesOf(*found),
        [this, found](double progress) { show(*found, progress); }, std::move(onEnded));
    return playing_;
}

void Sprite::paint(const Placement& placement, DrawList& list) const {
    paintFrame(frame_, placement, list);
}

void Sprite::show(const Sequence& sequence, double progress) {
    if (sequence.frames.empty()) {
        return;
    }
    const std::size_t steps = sequence.frames.size() * static_cast<std::size_t>(passesOf(sequence));
    const auto step = static_cast<std::size_t>(progress * static_cast<double>(steps) + STEP_TOLERANCE);
    // Three frames in two passes make 6 steps: progress 0.5 is step 3, the first frame again, and
    // progress 1 is step 6, held to 5, the last frame.
    frame_.number = sequence.frames[std::min(step, steps - 1) % sequence.frames.size()];
}

} // namespace platform
