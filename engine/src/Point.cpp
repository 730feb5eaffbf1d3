/*
 * Measures a vector and rescales it in place; the zero checks avoid dividing by zero.
 */
#include "quorl/Point.h"

#include <cmath>

namespace quorl {

double Point::Length() const { return std::sqrt(x * x + y * y); }

void Point::Normalize() {
    const double length = Length();
    if (length != 0.0) {
        x /= length;
        y /= length;
    }
}

void Point::Truncate(double max) {
    const double length = Length();
    // With max 2, (3, 4) has length 5 and becomes (1.2, 1.6).
    if (max > length) {
        return;
    }
    if (length != 0.0) {
        x /= length;
        y /= length;
    }
    x *= max;
    y *= max;
}

} // namespace quorl
