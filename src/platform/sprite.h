#pragma once

#include "platform/display.h"
#include "platform/scheduler.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Sequence {
    std::string name;
    // Frame numbers, from 1.
    std::vector<int> frames;
    // The time of one pass.
    Millis time = 0;
    // At least one is played.
    int passes = 1;
};

// A frame animation. It rests on the last frame of a sequence that has ended.
class Sprite : public DisplayObject {
public:
    Sprite(Scheduler& scheduler, ImageSheetPtr sheet, std::vector<Sequence> sequences);

    // Plays the sequence from its start in place of any other, and reports its end once. The task lets a
    // caller pause it.
    Task play(std::string_view sequence, Callback onEnded = {});
    int frame() const { return frame_.number; }
    Size size() const override { return frame_.size(); }
    std::string_view shownFrameName() const override { return frame_.name(); }

private:
    void paint(const Placement& placement, DrawList& list) const override;
    void show(const Sequence& sequence, double progress);

    Scheduler& scheduler_;
    std::vector<Sequence> sequences_;
    FrameRef frame_;
    Task playing_;
};

} // namespace platform
