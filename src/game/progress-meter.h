#pragma once

#include "resources/datablock.h"
#include "vek/timer.h"

namespace quorble {

// The HUD's progress bar. Its fill glides to each new value.
class ProgressMeter {
public:
    enum class Fill { whatIsDone, whatIsLeft };

    ProgressMeter(Datablock& datablock, VekTimer& vektimer) : datablock_(datablock), vektimer_(vektimer) {}

    void init(Group& layer, Point position);
    // A new bar is full until its first update.
    void showMeter(Fill fill = Fill::whatIsDone);
    void hideMeter();
    void update(double percent);
    void flashMeter(Color color);

    // Nothing reads it.
    bool showSliderWhenReachedTarget = false;

private:
    void animUpdate();
    void doUpdate(double width);

    Datablock& datablock_;
    VekTimer& vektimer_;
    Handle<Group> group_;
    Point position_;
    Handle<Image> bar_;
    Handle<Image> meter_;
    Fill fill_ = Fill::whatIsDone;
    // Widths of the fill.
    double maxSize_ = 0;
    double currentSize_ = 0;
    double targetSize_ = 0;
    Task updateTimer_;
    Task flash_;
};

} // namespace quorble
