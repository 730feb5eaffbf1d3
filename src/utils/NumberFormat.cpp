/*
 * Writes each number through a new string stream set to the classic locale, so no format setting
 * carries over from one call to the next.
 */
#include "utils/NumberFormat.h"

#include <ios>
#include <locale>
#include <sstream>

namespace utils {

namespace {

std::string InClassicLocale(double value, int precision, bool fixed) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    if (fixed) {
        text << std::fixed;
    }
    // Counts places after the point under std::fixed, significant digits otherwise.
    text.precision(precision);
    text << value;
    return text.str();
}

} // namespace

std::string FixedDecimals(double value, int decimals) { return InClassicLocale(value, decimals, true); }

std::string SignificantDigits(double value, int digits) { return InClassicLocale(value, digits, false); }

} // namespace utils
