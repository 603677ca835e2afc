/*
 * Turns rectangles and polygons into triangles for the draw list. A `Polygon` does the costly part
 * once, in its constructor: it drops repeated vertices, grows the outline by half the stroke and
 * cuts it into a fan, so that `paint` has only to transform the corners. `roundedOutline` makes
 * vertices that suit such a polygon.
 */
#include "platform/display.h"

#include <algorithm>

namespace platform {

namespace {

// In half stroke widths: how far the stroke may reach beyond a sharp corner.
constexpr double MITRE_LIMIT = 3;
constexpr int SEGMENTS_PER_CORNER = 8;

// The sign tells which way the outline runs: (0,0), (1,0), (1,1) gives +1, and the same points
// backwards give -1.
double twiceSignedArea(const std::vector<Point>& outline) {
    double area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point a = outline[i];
        const Point b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - a.y * b.x;
    }
    return area;
}

Point leftNormal(Point from, Point to) {
    return normalized({to.y - from.y, from.x - to.x});
}

// Where a corner goes when both its edges move one unit to their left.
Point mitre(Point before, Point corner, Point after) {
    const Point sum = leftNormal(before, corner) + leftNormal(corner, after);
    // At a right angle the sum is 1.41 long, so the corner moves 2 / 1.41 = 1.41. The lower bound
    // of 2/3 on the length caps the move at 3.
    return normalized(sum) * (2 / std::max(length(sum), 2 / MITRE_LIMIT));
}

// A stroke in the fill's colour is the same shape made larger, and drawn so it blends no pixel twice.
std::vector<Point> grown(const std::vector<Point>& outline, double distance) {
    // Left normals point out of an outline with a positive area and into one with a negative area.
    const double outwards = twiceSignedArea(outline) < 0 ? -distance : distance;
    const std::size_t count = outline.size();
    std::vector<Point> result;
    for (std::size_t i = 0; i < count; ++i) {
        const Point shift = mitre(outline[(i + count - 1) % count], outline[i], outline[(i + 1) % count]);
        result.push_back(outline[i] + shift * outwards);
    }
    return result;
}

} // namespace

Rectangle::Rectangle(Size size, Color color) : size_(size) {
    fill = color;
}

void Rectangle::paint(const Placement& placement, DrawList& list) const {
    paintShape(DrawTriangles::filling(placement.transform.corners(localBounds())), fill, placement, list);
}

Polygon::Polygon(std::vector<Point> vertices, Color color, double strokeWidth) {
    fill = color;
    // Equal neighbours would make an edge without a direction, and `leftNormal` needs one.
    vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
    if (vertices.size() > 1 && vertices.front() == vertices.back()) {
        vertices.pop_back();
    }
    if (vertices.size() < 3) {
        return;
    }
    const Point hub = vertices.front();
    const std::vector<Point> rim = grown(vertices, strokeWidth / 2);
    bounds_ = {hub.x, hub.y, 0, 0};
    for (std::size_t i = 0; i < rim.size(); ++i) {
        const Point next = rim[(i + 1) % rim.size()];
        // The hub itself is not grown, and the first vertex must see the whole rim, as it does in
        // a convex shape. Without a stroke the rim meets the hub, and the empty triangles there
        // are left out.
        if (rim[i] != hub && next != hub) {
            triangles_.insert(triangles_.end(), {hub, rim[i], next});
        }
        bounds_ = unite(bounds_, {next.x, next.y, 0, 0});
    }
}

void Polygon::paint(const Placement& placement, DrawList& list) const {
    if (triangles_.empty()) {
        return;
    }
    DrawTriangles shape{triangles_};
    for (Point& corner : shape.corners) {
        corner = placement.transform.apply(corner);
    }
    paintShape(std::move(shape), fill, placement, list);
}

std::vector<Point> roundedOutline(Size size, double radius) {
    const double x = size.width / 2 - radius;
    const double y = size.height / 2 - radius;
    std::vector<Point> outline;
    double degrees = 0;
    for (const Point centre : {Point{x, y}, Point{-x, y}, Point{-x, -y}, Point{x, -y}}) {
        // Nine points for each corner, both ends included, 11.25 degrees apart.
        for (int i = 0; i <= SEGMENTS_PER_CORNER; ++i) {
            outline.push_back(centre + direction(degrees + 90.0 * i / SEGMENTS_PER_CORNER) * radius);
        }
        degrees += 90;
    }
    return outline;
}

} // namespace platform
