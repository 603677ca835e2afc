/*
 * Places rectangles and points by a pair of axis vectors and an origin, so turning, scaling and
 * moving are one multiply-and-add in `apply`. Composition, corners and enclosing boxes all go
 * through that step, and `unapply` solves it backwards. The free functions below work on plain
 * vectors and upright boxes.
 */
#include "platform/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Transform Transform::of(Point position, double degrees, double xScale, double yScale) {
    const Point right = degrees == 0 ? Point{1, 0} : direction(degrees);
    // A quarter turn on from `right`: at 90 degrees `right` is about (0, 1) and `down` about (-1,
    // 0).
    const Point down{-right.y, right.x};
    return {right * xScale, down * yScale, position};
}

Transform Transform::operator*(const Transform& inner) const {
    // Axes are directions, so they skip this origin; only the inner origin is a point and gets it
    // added.
    return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
            apply(inner.origin)};
}

std::optional<Point> Transform::unapply(Point p) const {
    const double determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    // A scale of zero on either axis lands here, before the division.
    if (determinant == 0) {
        return std::nullopt;
    }
    const Point offset = p - origin;
    return Point{(offset.x * yAxis.y - offset.y * yAxis.x) / determinant,
                 (offset.y * xAxis.x - offset.x * xAxis.y) / determinant};
}

std::array<Point, 4> Transform::corners(Bounds bounds) const {
    const auto [a, b, c, d] = cornersOf(bounds);
    return {apply(a), apply(b), apply(c), apply(d)};
}

Bounds Transform::enclose(Bounds bounds) const {
    const auto [a, b, c, d] = corners(bounds);
    // All four corners count, since a turn can make any of them the outermost.
    const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
    const auto [top, bottom] = std::minmax({a.y, b.y, c.y, d.y});
    return {left, top, right - left, bottom - top};
}

Point direction(double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    return {std::cos(radians), std::sin(radians)};
}

double length(Point vector) {
    return std::sqrt(vector.x * vector.x + vector.y * vector.y);
}

Point normalized(Point vector) {
    const double size = length(vector);
    return size > 0 ? vector * (1 / size) : vector;
}

std::array<Point, 4> cornersOf(Bounds bounds) {
    const double right = bounds.x + bounds.width;
    const double bottom = bounds.y + bounds.height;
    return {{{bounds.x, bounds.y}, {right, bounds.y}, {right, bottom}, {bounds.x, bottom}}};
}

Bounds unite(Bounds a, Bounds b) {
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.width, b.x + b.width) - left,
            std::max(a.y + a.height, b.y + b.height) - top};
}

Bounds intersect(Bounds a, Bounds b) {
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    // Spans 0 to 10 and 20 to 30 give 20 with size 0, not -10.
    return {left, top, std::max(0.0, std::min(a.x + a.width, b.x + b.width) - left),
            std::max(0.0, std::min(a.y + a.height, b.y + b.height) - top)};
}

} // namespace platform
