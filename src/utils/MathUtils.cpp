#include "utils/MathUtils.h"

#include <cmath>

namespace utils {

double MathUtils::Lerp(double a, double b, double t) { return a + (b - a) * t; }

double MathUtils::EuclideanDistance(const quorl::Point& p, const quorl::Point& q) {
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace utils
