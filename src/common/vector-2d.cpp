/*
 * Holds the vector operations that need the maths library, for the inline members of the header to
 * build on.
 */
#include "common/vector-2d.h"

#include <algorithm>
#include <cmath>

namespace quorble {

double Vector2D::magnitude() const {
    return std::hypot(x, y);
}

Vector2D Vector2D::Rotate(Vector2D v, double radians) {
    const double cos = std::cos(radians);
    const double sin = std::sin(radians);
    return {cos * v.x - sin * v.y, sin * v.x + cos * v.y};
}

Vector2D Vector2D::Normalize(Vector2D v) {
    const double length = v.magnitude();
    // Dividing by a length of 0 would give NaN.
    return length > 0 ? Div(v, length) : v;
}

Vector2D Vector2D::Limit(Vector2D v, double maximum) {
    return {std::min(v.x, maximum), std::min(v.y, maximum)};
}

} // namespace quorble
