#pragma once

#include "quorl/Point.h"

namespace utils {

class MathUtils {
public:
    static double Lerp(double a, double b, double t);
    static double EuclideanDistance(const quorl::Point& p, const quorl::Point& q);
};

} // namespace utils
