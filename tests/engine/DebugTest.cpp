/*
 * Pins down the text of a log line, how a source path is shortened, and which stream each level is
 * written to. The formatting tests pass in a fixed time and compare whole strings, while the
 * stream tests log at the real time and so match the clock by pattern. A capture has to exist
 * before the first message it is meant to see.
 */
#include "LogCapture.h"

#include "quorl/Debug.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>

namespace {

using Clock = std::chrono::system_clock;

// A local wall-clock time today at 14:03:07 plus `millis`.
Clock::time_point At(int millis) {
    // The day is fixed and never shows up in the expected lines; tm_year counts from 1900 and
    // tm_mon from 0.
    std::tm local{};
    local.tm_year = 126;
    local.tm_mon = 11;
    local.tm_mday = 19;
    local.tm_hour = 14;
    local.tm_min = 3;
    local.tm_sec = 7;
    // A negative value lets mktime work out daylight saving itself; a wrong fixed value could
    // shift the hour.
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(millis);
}

TEST(DebugFormat, MillisecondsArePaddedOnTheRightAndLevelsLineUp) {
    struct Case {
        const char* level;
        int millis;
        const char* expected;
    };
    // The digits after the dot are a plain count of milliseconds, not a decimal fraction: 5 ms
    // gives ".5" and two spaces of padding. Levels are padded to five characters.
    const Case cases[] = {
        {"DEBUG", 5, "14:03:07.5   DEBUG engine/src/Engine.cpp:12 Engine start"},
        {"WARN", 42, "14:03:07.42  WARN  engine/src/Engine.cpp:12 Engine start"},
        {"ERROR", 999, "14:03:07.999 ERROR engine/src/Engine.cpp:12 Engine start"},
        {"DEBUG", 0, "14:03:07.0   DEBUG engine/src/Engine.cpp:12 Engine start"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quorl::Debug::FormatLine(c.level, "Engine start", "engine/src/Engine.cpp", 12, At(c.millis)),
                  c.expected);
    }
}

TEST(DebugFormat, EmptyAndMultiLineMessagesAreWrittenUnchanged) {
    // The space after the line number stays even with no message, and no line break is added at
    // this stage.
    EXPECT_EQ(quorl::Debug::FormatLine("DEBUG", "", "a.cpp", 3, At(100)), "14:03:07.100 DEBUG a.cpp:3 ");
    EXPECT_EQ(quorl::Debug::FormatLine("ERROR", "two\nlines", "a.cpp", 3, At(100)),
              "14:03:07.100 ERROR a.cpp:3 two\nlines");
}

TEST(DebugPathCut, TheFirstFolderNameFoundDecidesTheCut) {
    struct Case {
        const char* path;
        std::size_t cut;
    };
    // A cut is the number of leading characters to drop, including the slash after the folder:
    // "/home/dev/" is 10, "tamblo-game/" adds 12, giving 22.
    const Case cases[] = {
        {"/home/dev/tamblo-game/src/main.cpp", 22},
        {"/home/dev/tamblo-engine/src/Engine.cpp", 24},
        {"/x/tamblo-game/tamblo-engine/a.cpp", 29}, // the engine folder wins over the game folder
        {"engine/src/Engine.cpp", 0},               // already relative: printed whole
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quorl::Debug::PathCutFor(c.path), c.cut) << c.path;
    }
}

TEST(DebugStreams, DebugAndWarningGoToStandardOutputAndErrorsToStandardError) {
    testsupport::LogCapture capture;
    QUORL_LOG("first");
    QUORL_LOG_WARNING("second");
    QUORL_LOG_ERROR("third");

    const std::regex outLines(R"(\d\d:\d\d:\d\d\.[0-9 ]{3} DEBUG tests/engine/DebugTest\.cpp:\d+ first\n)"
                              R"(\d\d:\d\d:\d\d\.[0-9 ]{3} WARN  tests/engine/DebugTest\.cpp:\d+ second\n)");
    // regex_match has to cover the whole output, so an extra line or an error on this stream fails
    // the test.
    EXPECT_TRUE(std::regex_match(capture.Out(), outLines)) << capture.Out();
    const std::regex errLines(R"(\d\d:\d\d:\d\d\.[0-9 ]{3} ERROR tests/engine/DebugTest\.cpp:\d+ third\n)");
    EXPECT_TRUE(std::regex_match(capture.Err(), errLines)) << capture.Err();
}

TEST(DebugStreams, PathsShorterThanTheCutArePrintedWhole) {
    testsupport::LogCapture capture;
    // The cut for this path is 31, far beyond the five characters of "b.cpp" logged next.
    quorl::Debug::Log("x", "/very/long/path/to/tamblo-game/src/a.cpp", 1);
    quorl::Debug::Log("y", "b.cpp", 2);
    EXPECT_NE(capture.Out().find(" b.cpp:2 y"), std::string::npos) << capture.Out();
}

} // namespace
