/*
 * Checks that number formatting gives the same text whatever the global C++ locale is. One table
 * of values runs twice, first under the classic locale and then under a comma locale, and both
 * passes compare against the same strings. A decimal comma or a grouped 1000000.00 would therefore
 * fail the second pass.
 */
#include "GlobalLocale.h"

#include "utils/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <locale>

namespace {

using testsupport::GlobalLocale;

TEST(NumberFormatTest, FixedAndSignificantWithAPointAndNoGroupingInAnyGlobalLocale) {
    constexpr bool FIXED = true;
    constexpr bool SIGNIFICANT = false;
    // 2.25 and 2.5 are exact in binary, so they are true ties and round to the even digit, giving
    // 2.2 and 2.
    const struct {
        bool fixed;
        double value;
        int places; // decimals, or significant digits
        const char* shown;
    } cases[] = {
        {FIXED, 2.25, 1, "2.2"},          {FIXED, 3.0, 1, "3.0"},          {FIXED, -0.04, 1, "-0.0"},
        {FIXED, 12345.67, 1, "12345.7"},  {FIXED, 1.0 / 3.0, 3, "0.333"},   {FIXED, 2.5, 0, "2"},
        {FIXED, 1e6, 2, "1000000.00"},    {SIGNIFICANT, 12.75, 3, "12.8"}, {SIGNIFICANT, 5.0, 3, "5"},
        {SIGNIFICANT, 1234.0, 3, "1.23e+03"}, {SIGNIFICANT, 0.00001, 3, "1e-05"},
        {SIGNIFICANT, 4096.5, 6, "4096.5"},   {SIGNIFICANT, 1234567.0, 6, "1.23457e+06"},
        {SIGNIFICANT, -2.5, 6, "-2.5"},       {SIGNIFICANT, std::numeric_limits<double>::infinity(), 6, "inf"},
    };
    for (const bool comma : {false, true}) {
        const GlobalLocale locale(comma ? GlobalLocale::Comma() : std::locale::classic());
        for (const auto& c : cases) {
            const std::string shown =
                c.fixed ? utils::FixedDecimals(c.value, c.places) : utils::SignificantDigits(c.value, c.places);
            EXPECT_EQ(shown, c.shown) << c.value << (c.fixed ? " fixed " : " significant ") << c.places
                                      << (comma ? " (comma locale)" : "");
        }
    }
}

} // namespace
