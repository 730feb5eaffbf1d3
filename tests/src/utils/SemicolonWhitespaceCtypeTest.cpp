/*
 * Checks a ctype facet that makes semicolons separate stream tokens while spaces stay part of
 * them. Each test imbues one string stream through Install and then extracts with the ordinary >>
 * operator.
 */
#include "utils/SemicolonWhitespaceCtype.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Replaces only the ctype facet in a copy of the stream's locale. It must run before the first
// extraction, which would otherwise split at spaces.
void Install(std::istream& stream) { stream.imbue(std::locale(stream.getloc(), new utils::SemicolonWhitespaceCtype)); }

TEST(SemicolonWhitespaceCtypeTest, ReadsNumbersAndMultiWordNames) {
    std::istringstream stream("3;4.5;Rusty knife;");
    Install(stream);
    int floor = 0;
    double hp = 0;
    std::string weapon;
    stream >> floor >> hp >> weapon;
    EXPECT_EQ(floor, 3);
    EXPECT_EQ(hp, 4.5);
    EXPECT_EQ(weapon, "Rusty knife");
}

TEST(SemicolonWhitespaceCtypeTest, LineBreaksTabsAndCarriageReturnsStillSeparate) {
    // The literal is split because a hex escape takes all the hex digits after it: \x0be would be
    // read as one escape.
    std::istringstream stream(";;a b\tc\r\nd;\x0b"
                              "e\x0c"
                              "f");
    Install(stream);
    std::vector<std::string> tokens;
    for (std::string token; stream >> token;) {
        tokens.push_back(token);
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"a b", "c", "d", "e", "f"}));
}

TEST(SemicolonWhitespaceCtypeTest, OtherStreamsKeepTheClassicClassification) {
    {
        std::istringstream installed("x");
        Install(installed);
    }
    std::istringstream plain("a b;c");
    std::string first;
    std::string second;
    plain >> first >> second;
    EXPECT_EQ(first, "a");
    EXPECT_EQ(second, "b;c");
}

} // namespace
