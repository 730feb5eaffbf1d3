#pragma once

#include <string>

namespace utils {

// Numbers as the game shows them: always with the classic decimal point and no digit grouping,
// whatever the global locale says.

// `decimals` places after the point: FixedDecimals(2.25, 1) is "2.2", FixedDecimals(3, 1) "3.0".
std::string FixedDecimals(double value, int decimals);
// At most `digits` significant digits, trailing zeros dropped, exponent form where it is shorter:
// SignificantDigits(12.75, 3) is "12.8", SignificantDigits(1234, 3) "1.23e+03".
std::string SignificantDigits(double value, int digits);

} // namespace utils
