#pragma once

#include "platform/device.h"
#include "platform/geometry.h"

namespace platform {

// Lays the visible part of the content plane on an output of any size: as large as fits, and centred.
class Projection {
public:
    Projection(const Viewport& viewport, Size output);

    Point toOutput(Point content) const;
    Bounds toOutput(Bounds content) const;
    Point toContent(Point output) const;
    // The part of the output that the picture covers, in whole pixels. The rest is black bars.
    const Bounds& picture() const { return picture_; }
    double pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    double pixelsPerUnit_;
    // Where the origin of the content lies on the output.
    Point origin_;
    Bounds picture_;
};

} // namespace platform
