#pragma once

namespace quorble {

// The operations in small letters change the vector; their capitalised namesakes give a new one.
struct Vector2D {
    double x = 0;
    double y = 0;

    friend constexpr bool operator==(Vector2D, Vector2D) = default;

    Vector2D copy() const { return *this; }
    bool equals(Vector2D other) const { return *this == other; }
    double magnitude() const;
    Vector2D perpendicular() const { return {y, -x}; }
    double dot(Vector2D other) const { return x * other.x + y * other.y; }
    double dist(Vector2D other) const { return Dist(*this, other); }

    void normalize() { *this = Normalize(*this); }
    void limit(double maximum) { *this = Limit(*this, maximum); }
    void add(Vector2D other) { *this = Add(*this, other); }
    void sub(Vector2D other) { *this = Sub(*this, other); }
    void mult(double factor) { *this = Mult(*this, factor); }
    void div(double divisor) { *this = Div(*this, divisor); }
    void rotate(double radians) { *this = Rotate(*this, radians); }

    static Vector2D Perpendicular(Vector2D v) { return v.perpendicular(); }
    static Vector2D Rotate(Vector2D v, double radians);
    // A zero vector stays as it is.
    static Vector2D Normalize(Vector2D v);
    // Caps each component on its own, not the length.
    static Vector2D Limit(Vector2D v, double maximum);
    static Vector2D Add(Vector2D a, Vector2D b) { return {a.x + b.x, a.y + b.y}; }
    static Vector2D Sub(Vector2D a, Vector2D b) { return {a.x - b.x, a.y - b.y}; }
    static Vector2D Mult(Vector2D v, double factor) { return {v.x * factor, v.y * factor}; }
    static Vector2D Div(Vector2D v, double divisor) { return {v.x / divisor, v.y / divisor}; }
    static double Dist(Vector2D a, Vector2D b) { return Sub(a, b).magnitude(); }
};

} // namespace quorble
