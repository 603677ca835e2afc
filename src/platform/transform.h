#pragma once

#include "platform/geometry.h"

#include <array>
#include <optional>

namespace platform {

// Maps one coordinate system into another, by where its axes and its origin lie there.
struct Transform {
    Point xAxis{1, 0};
    Point yAxis{0, 1};
    Point origin;

    // Scales, then turns clockwise, then moves.
    static Transform of(Point position, double degrees, double xScale, double yScale);

    Point apply(Point p) const { return xAxis * p.x + yAxis * p.y + origin; }
    // `inner` first, then this.
    Transform operator*(const Transform& inner) const;
    // Nothing when the plane is squashed flat.
    std::optional<Point> unapply(Point p) const;
    // Clockwise from the top left.
    std::array<Point, 4> corners(Bounds bounds) const;
    // The upright box around the mapped rectangle.
    Bounds enclose(Bounds bounds) const;

    friend bool operator==(const Transform&, const Transform&) = default;
};

// The unit vector at an angle: 0 points right, 90 down.
Point direction(double degrees);
double length(Point vector);
// The zero vector stays as it is.
Point normalized(Point vector);

// Clockwise from the top left.
std::array<Point, 4> cornersOf(Bounds bounds);
Bounds unite(Bounds a, Bounds b);
// Of no area where the two do not overlap.
Bounds intersect(Bounds a, Bounds b);

} // namespace platform
