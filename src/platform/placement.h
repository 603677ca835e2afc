#pragma once

#include "platform/transform.h"

#include <optional>

namespace platform {

// What an object inherits on the way down the display tree.
struct Placement {
    // Into content coordinates.
    Transform transform;
    double alpha = 1;
    // In content coordinates.
    std::optional<Bounds> clip;

    bool clipsAway(Point point) const { return clip && !clip->contains(point); }
};

} // namespace platform
