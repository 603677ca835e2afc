#pragma once

namespace platform {

// Lengths are content units; x grows to the right and y downwards.
struct Point {
    double x = 0;
    double y = 0;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
    friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
    double width = 0;
    double height = 0;

    friend constexpr bool operator==(Size, Size) = default;
};

// x and y are the top-left corner.
struct Bounds {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static constexpr Bounds around(Point centre, Size size) {
        return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
    }
    constexpr Point centre() const { return {x + width / 2, y + height / 2}; }
    // The edges count as inside.
    constexpr bool contains(Point p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend constexpr bool operator==(Bounds, Bounds) = default;
};

// Each component runs from 0 to 1.
struct Color {
    double r = 1;
    double g = 1;
    double b = 1;
    double a = 1;

    friend constexpr bool operator==(Color, Color) = default;
};

constexpr Point midpoint(Point a, Point b) {
    return (a + b) * 0.5;
}

} // namespace platform
