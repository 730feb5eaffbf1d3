/*
 * Stateless helpers for interpolation, distances, angles and diagonal steps.
 */
#include "utils/MathUtils.h"

#include <cmath>

namespace utils {

namespace {

constexpr double SQRT_2 = 1.4142135623730951;

} // namespace

// `t` is not clamped: Lerp(10, 20, 1.5) gives 25.
double MathUtils::Lerp(double a, double b, double t) { return a + (b - a) * t; }

double MathUtils::EuclideanDistance(const quorl::Point& p, const quorl::Point& q) {
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

double MathUtils::Degrees(double radians) { return radians * 180.0 / PI; }

// (1, 1) becomes about (0.707, 0.707), of length 1, while (0, 1) stays as it is.
quorl::Point MathUtils::ShortenDiagonal(const quorl::Point& direction) {
    return direction.x != 0.0 && direction.y != 0.0 ? direction / SQRT_2 : direction;
}

} // namespace utils
