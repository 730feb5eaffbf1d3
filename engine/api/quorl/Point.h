#pragma once

namespace quorl {

// A 2-D vector in pixels: positions, offsets, directions, forces and sizes. y grows downwards.
struct Point {
    double x = 0.0;
    double y = 0.0;

    constexpr Point() = default;
    constexpr Point(double x, double y) : x(x), y(y) {}

    double Length() const;
    void Normalize();
    // Shortens the vector to `max` when it is at least that long, keeping its direction.
    void Truncate(double max);

    constexpr Point operator*(double s) const { return {x * s, y * s}; }
    constexpr Point operator/(double s) const { return {x / s, y / s}; }
    void operator*=(double s) {
        x *= s;
        y *= s;
    }
};

constexpr Point operator+(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }

} // namespace quorl
