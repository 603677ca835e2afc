/*
 * Works out one scale and one offset from the viewport and the output size, then maps points both
 * ways with them. The smaller of the two ratios wins, so the whole visible area fits.
 */
#include "platform/sdl/projection.h"

#include <algorithm>
#include <cmath>

namespace platform {

// At least one pixel is assumed each way, so that the scale stays above zero and toContent can
// divide by it.
Projection::Projection(const Viewport& viewport, Size output)
    : pixelsPerUnit_(std::min(std::max(output.width, 1.0) / viewport.visible.width,
                              std::max(output.height, 1.0) / viewport.visible.height)),
      origin_(Point{output.width / 2, output.height / 2} - viewport.centre() * pixelsPerUnit_) {
    // A visible area of 100 by 50 on 400 by 300 pixels has scale 4, so the bars are 0 and 50 and
    // the picture is 400 by 200.
    const double sideBar = std::round((output.width - viewport.visible.width * pixelsPerUnit_) / 2);
    const double topBar = std::round((output.height - viewport.visible.height * pixelsPerUnit_) / 2);
    picture_ = {sideBar, topBar, output.width - 2 * sideBar, output.height - 2 * topBar};
}

Point Projection::toOutput(Point content) const {
    return origin_ + content * pixelsPerUnit_;
}

Bounds Projection::toOutput(Bounds content) const {
    const Point corner = toOutput(Point{content.x, content.y});
    return {corner.x, corner.y, content.width * pixelsPerUnit_, content.height * pixelsPerUnit_};
}

Point Projection::toContent(Point output) const {
    return (output - origin_) * (1 / pixelsPerUnit_);
}

} // namespace platform
