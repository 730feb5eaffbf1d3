/*
 * Checks the text form of a saved run in both directions, as one line of fields each closed by a
 * semicolon. SaveText turns a record into that line, while SaveFromText and ParseSave turn text
 * back into a record or refuse it. ProblemWith judges a record's values without any text, and an
 * empty answer means it can be stored. The tables of refused input tie the two sides together: the
 * reader and the value check must give the same reason for the same bad value.
 */
#include "GlobalLocale.h"
#include "SaveText.h"

#include "persistence/SaveFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using persistence::SaveData;
using testsupport::SaveFromText;
using testsupport::SaveText;

// The four stats are all doubles in the order of the file, so the compiler does not notice two
// that are swapped. PlayerWith in the save manager tests takes attack damage before movement
// speed, so arguments cannot be copied from one to the other.
SaveData Saved(int floor, double hp, double movementSpeed, double attackDamage, double attackSpeed,
               const std::string& weapon) {
    return SaveData{floor, hp, movementSpeed, attackDamage, attackSpeed, weapon};
}

// Compares doubles exactly, so the expected record must hold the values as rounded by writing, not
// the ones first passed in. EXPECT rather than ASSERT lets one run report every field that
// differs.
void ExpectSame(const SaveData& actual, const SaveData& expected) {
    EXPECT_EQ(actual.floor, expected.floor);
    EXPECT_EQ(actual.hp, expected.hp);
    EXPECT_EQ(actual.movementSpeed, expected.movementSpeed);
    EXPECT_EQ(actual.attackDamage, expected.attackDamage);
    EXPECT_EQ(actual.attackSpeed, expected.attackSpeed);
    EXPECT_EQ(actual.weaponName, expected.weaponName);
}

TEST(SaveFileTest, WritesTheRecordByteForByte) {
    EXPECT_EQ(SaveText(Saved(2, 5, 1, 1, 1, "Rusty knife")), "2;5;1;1;1;Rusty knife;");
    // The stats in file order: hp, movement speed, attack damage, attack speed; six digits.
    EXPECT_EQ(SaveText(Saved(4, 1.3, 5.123456789, 1234567, 0.00001, "Morning star")),
              "4;1.3;5.12346;1.23457e+06;1e-05;Morning star;");
}

TEST(SaveFileTest, AGlobalLocaleWithADecimalCommaChangesNeitherWritingNorReading) {
    // Both results live outside the inner block so that they are checked after the locale object
    // is gone. The floor 1234 and the speed 1000.5 have four digits before the point, so a
    // locale's digit grouping would show in the text as well as its decimal comma.
    std::string written;
    std::optional<SaveData> read;
    {
        const testsupport::GlobalLocale comma(testsupport::GlobalLocale::Comma());
        written = SaveText(Saved(1234, 1.3, 1000.5, 1, 1, "Sword"));
        read = SaveFromText(written);
    }

    EXPECT_EQ(written, "1234;1.3;1000.5;1;1;Sword;");
    ASSERT_TRUE(read);
    ExpectSame(*read, Saved(1234, 1.3, 1000.5, 1, 1, "Sword"));
}

// Rounding happens once, on writing: 1.123456789 becomes the text 1.12346, which reads back as the
// same double as the literal 1.12346. The other numbers have fewer than six digits and come back
// unchanged.
TEST(SaveFileTest, WhatIsWrittenReadsBackToSixSignificantDigits) {
    const std::optional<SaveData> read = SaveFromText(SaveText(Saved(12, 7.25, 1.123456789, 2.5, 0.8, "Rusty knife")));
    ASSERT_TRUE(read);
    ExpectSame(*read, Saved(12, 7.25, 1.12346, 2.5, 0.8, "Rusty knife"));
}

TEST(SaveFileTest, SeparatorsAfterTheRecordAreHarmless) {
    // The record already ends in a semicolon, so the last ending gives two in a row followed by
    // blank lines. PrintToString makes the invisible characters readable in a failure.
    for (const std::string ending : {"", "\n", "\r\n", ";\n\n"}) {
        SCOPED_TRACE(::testing::PrintToString(ending));
        const std::optional<SaveData> read = SaveFromText("3;5;1;1;1;Magic staff;" + ending);
        ASSERT_TRUE(read);
        ExpectSame(*read, Saved(3, 5, 1, 1, 1, "Magic staff"));
    }
    // The name may also end with the text itself, whereas "2;5;1;1;1;" with nothing after its last
    // semicolon is refused below.
    const std::optional<SaveData> withoutLastSeparator = SaveFromText("3;5;1;1;1;Bow");
    ASSERT_TRUE(withoutLastSeparator);
    EXPECT_EQ(withoutLastSeparator->weaponName, "Bow");
}

TEST(SaveFileTest, AnythingButAWholePlausibleRecordIsNoSave) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The two large floors fail differently: INT_MAX - 1 fits an int and can only be refused by
    // the floor limit, while 2147483648 does not fit a 32-bit int at all. The binary case passes
    // its length of 3, because a string built from the bare literal would stop at the leading zero
    // byte and repeat the empty case.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"truncated", "2;5;"},
        {"no name", "2;5;1;1;1;"},
        {"letters for a number", "2;five;1;1;1;Sword;"},
        {"letters after a number", "2;5x;1;1;1;Sword;"},
        {"a space before a number", "2; 5;1;1;1;Sword;"},
        {"a fractional floor", "2.5;5;1;1;1;Sword;"},
        {"floor 0", "0;5;1;1;1;Sword;"},
        {"a negative floor", "-3;5;1;1;1;Sword;"},
        {"a floor near INT_MAX", std::to_string(INT_MAX - 1) + ";5;1;1;1;Sword;"},
        {"a floor past INT_MAX", "2147483648;5;1;1;1;Sword;"},
        {"hp 0", "2;0;1;1;1;Sword;"},
        {"negative hp", "2;-1;1;1;1;Sword;"},
        {"movement speed 0", "2;5;0;1;1;Sword;"},
        {"a negative movement speed", "2;5;-1;1;1;Sword;"},
        {"attack damage 0", "2;5;1;0;1;Sword;"},
        {"attack speed 0", "2;5;1;1;0;Sword;"},
        {"a negative attack speed", "2;5;1;1;-0.5;Sword;"},
        {"a sign after the floor", "2+5;1;1;1;Sword;"},
        {"NaN", "2;nan;1;1;1;Sword;"},
        {"NaN speed", "2;5;NaN;1;1;Sword;"},
        {"infinity", "2;5;1;inf;1;Sword;"},
        {"a double too large", "2;5;1;1;1e999;Sword;"},
        {"a speed beyond a million", "2;5;1e300;1;1;Sword;"},
        {"hit points beyond a million", "2;1000001;1;1;1;Sword;"},
        {"a damage below minus a million", "2;5;1;-1e7;1;Sword;"},
        {"a CRLF line end splitting the name", "2;5;1;1;1;Rusty\r\nknife;"},
        {"a second record", "2;5;1;1;1;Sword;3;5;1;1;1;Bow;"},
        {"binary", std::string("\x00\x01\x02", 3)},
    };
    for (const Case& entry : cases) {
        EXPECT_FALSE(SaveFromText(entry.bytes)) << entry.what;
    }
}

// The limits themselves are allowed: MAX_SAVED_FLOOR and 1e6 pass, while one more of either is
// refused. Names may not hold a semicolon, which would end the field early, nor line breaks or
// tabs.
TEST(SaveFileTest, OnlyRunsThatReadBackCanBeStored) {
    EXPECT_EQ(persistence::ProblemWith(Saved(2, 5, 1, 1, 1, "Rusty knife")), "");
    EXPECT_EQ(persistence::ProblemWith(Saved(persistence::MAX_SAVED_FLOOR, 0.01, 0.01, 0.01, 0.01, "X")), "");
    EXPECT_EQ(persistence::ProblemWith(Saved(2, 1e6, 1e6, 1e6, 1e6, "X")), "");
    const std::vector<SaveData> refused = {
        Saved(0, 5, 1, 1, 1, "Sword"),
        Saved(persistence::MAX_SAVED_FLOOR + 1, 5, 1, 1, 1, "Sword"),
        Saved(2, 0, 1, 1, 1, "Sword"),
        Saved(2, 5, std::numeric_limits<double>::infinity(), 1, 1, "Sword"),
        Saved(2, 5, 1, std::numeric_limits<double>::quiet_NaN(), 1, "Sword"),
        Saved(2, 5, 1e6 + 1, 1, 1, "Sword"),
        Saved(2, 5, 1, 1, -1e6 - 1, "Sword"),
        Saved(2, 5, 1, 1, 1, ""),
        Saved(2, 5, 1, 1, 1, "Sword;of doom"),
        Saved(2, 5, 1, 1, 1, "Sword\nof doom"),
        Saved(2, 5, 1, 1, 1, "Sword\r"),
        Saved(2, 5, 1, 1, 1, "Tab\tSword"),
    };
    for (const SaveData& save : refused) {
        EXPECT_NE(persistence::ProblemWith(save), "") << SaveText(save);
    }
}

TEST(SaveFileTest, EveryStatMustBeAboveZeroAndTheProblemNamesIt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The same problem text is expected twice, once from the values and once from their written
    // form. This works because a zero or small negative number keeps its meaning in six digits:
    // -1e-9 is written as -1e-09 and is still not above 0.
    struct Case {
        SaveData save;
        const char* problem;
    };
    const Case cases[] = {
        {Saved(2, 0, 1, 1, 1, "Sword"), "hp not above 0"},
        {Saved(2, 5, 0, 1, 1, "Sword"), "movement speed not above 0"},
        {Saved(2, 5, -1, 1, 1, "Sword"), "movement speed not above 0"},
        {Saved(2, 5, 1, 0, 1, "Sword"), "attack damage not above 0"},
        {Saved(2, 5, 1, -0.5, 1, "Sword"), "attack damage not above 0"},
        {Saved(2, 5, 1, 1, 0, "Sword"), "attack speed not above 0"},
        {Saved(2, 5, 1, 1, -1e-9, "Sword"), "attack speed not above 0"},
        {Saved(2, 5, 1, 1, -0.0, "Sword"), "attack speed not above 0"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(SaveText(entry.save));
        EXPECT_EQ(persistence::ProblemWith(entry.save), entry.problem);
        // What cannot be stored cannot be read either.
        std::istringstream stream(SaveText(entry.save));
        std::string problem;
        EXPECT_FALSE(persistence::ParseSave(stream, problem));
        EXPECT_EQ(problem, entry.problem);
    }
    // These three stay out of the loop because their text does not lead to the same answer. A
    // written nan is unreadable rather than not finite, and 1e6 + 1 rounds to 1e+06, which is
    // within the limit.
    EXPECT_EQ(persistence::ProblemWith(Saved(2, nan, 1, 1, 1, "Sword")), "hp not a finite number");
    EXPECT_EQ(persistence::ProblemWith(Saved(2, 5, 1, 1, -infinity, "Sword")), "attack speed not a finite number");
    EXPECT_EQ(persistence::ProblemWith(Saved(2, 5, 1e6 + 1, 1, 1, "Sword")), "movement speed out of range");
}

TEST(SaveFileTest, AnUnreadableRecordNamesTheFieldWhereReadingStopped) {
    struct Case {
        std::string bytes;
        const char* problem;
    };
    // Missing means that the text ended or the field was empty, unreadable that something other
    // than a whole number of the right kind stood before the separator. In "2.5;5;..." the floor
    // is an integer, so the point is what stops it. The last two records read through to the end
    // and fail only on their values.
    const Case cases[] = {
        {"", "floor missing"},
        {"2;5;", "movement speed missing"},
        {"2;5;1;1;1;", "weapon name missing"},
        {"two;5;1;1;1;Sword;", "floor unreadable"},
        {"2.5;5;1;1;1;Sword;", "floor unreadable"},
        {"2+5;1;1;1;Sword;", "floor unreadable"},
        {"2;five;1;1;1;Sword;", "hp unreadable"},
        {"2;5x;1;1;1;Sword;", "hp unreadable"},
        {"2; 5;1;1;1;Sword;", "hp unreadable"},
        {"2;5;1;nan;1;Sword;", "attack damage unreadable"},
        {"2;5;1;1;1e999;Sword;", "attack speed unreadable"},
        {"2;5;1;1;1;Sword;3;5;1;1;1;Bow;", "something after the record"},
        {"0;5;1;1;1;Sword;", "floor out of range"},
        {"2;5;1;1;0;Sword;", "attack speed not above 0"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(::testing::PrintToString(entry.bytes));
        std::istringstream stream(entry.bytes);
        std::string problem;
        EXPECT_FALSE(persistence::ParseSave(stream, problem));
        EXPECT_EQ(problem, entry.problem);
    }
}

} // namespace
