/*
 * Table tests for suffix matching, line splitting and delimiter splitting, with the empty and
 * trailing cases spelled out. The two splitters differ there: empty text gives no lines but one
 * empty piece, and a trailing newline adds nothing while a trailing delimiter adds an empty piece.
 */
#include "utils/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using utils::StringUtils;
using Pieces = std::vector<std::string>;

TEST(StringUtilsTest, EndsWith) {
    struct Case {
        std::string text;
        std::string suffix;
        bool expected;
    };
    const Case cases[] = {
        {"layout.txt", ".txt", true}, {"layout.txt", "", true},  {"", "", true},
        {"", "a", false},             {"abc", "abc", true},     {"bc", "abc", false},
        {"layout.txt", ".TXT", false}, {"layout.txt", "layout", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::EndsWith(c.text, c.suffix), c.expected) << "'" << c.text << "' '" << c.suffix << "'";
    }
}

TEST(StringUtilsTest, NewLinesToVector) {
    struct Case {
        std::string text;
        Pieces lines;
    };
    // Only the line feed is removed, so text with Windows line ends keeps its carriage return in
    // each line. An empty line in the middle is kept.
    const Case cases[] = {
        {"", {}},
        {"a\n", {"a"}},
        {"a", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb\r\n", {"a\r", "b\r"}},
        {"\n", {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::NewLinesToVector(c.text), c.lines) << "'" << c.text << "'";
    }
}

TEST(StringUtilsTest, Split) {
    struct Case {
        std::string text;
        std::string delimiter;
        Pieces pieces;
    };
    // An empty delimiter returns the text as one piece. For "a::b" the expected second piece still
    // starts with a colon.
    const Case cases[] = {
        {"a,b,,c", ",", {"a", "b", "", "c"}},
        {"a,", ",", {"a", ""}},
        {",a", ",", {"", "a"}},
        {"", ",", {""}},
        {"abc", ",", {"abc"}},
        {"a::b", "::", {"a", ":b"}},
        {"1;2;X", ";", {"1", "2", "X"}},
        {"a,b", "", {"a,b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::Split(c.text, c.delimiter), c.pieces) << "'" << c.text << "' at '" << c.delimiter << "'";
    }
}

} // namespace
