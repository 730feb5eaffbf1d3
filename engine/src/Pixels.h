#pragma once

#include <limits>

namespace quorl {

// Truncates toward zero into `pixel`; false for NaN, infinities and values beyond int, which
// must never be converted.
inline bool ToPixel(double value, int& pixel) {
    if (!(value > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
          value < static_cast<double>(std::numeric_limits<int>::max()) + 1.0)) {
        return false;
    }
    pixel = static_cast<int>(value);
    return true;
}

inline int ToPixelOrZero(double value) {
    int pixel = 0;
    return ToPixel(value, pixel) ? pixel : 0;
}

} // namespace quorl
