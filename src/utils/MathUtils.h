#pragma once

#include "quorl/Point.h"

namespace utils {

class MathUtils {
public:
    static constexpr double PI = 3.14159265358979323846;

    static double Lerp(double a, double b, double t);
    static double EuclideanDistance(const quorl::Point& p, const quorl::Point& q);
    // An angle in radians, in degrees.
    static double Degrees(double radians);
    // A diagonal (both parts set) divided by the square root of two, so that a diagonal of unit
    // steps is as long as a straight one; anything else as it is.
    static quorl::Point ShortenDiagonal(const quorl::Point& direction);
};

} // namespace utils
