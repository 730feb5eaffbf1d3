/*
 * Writes small collider files into theme folders, asks for the collider of a path and checks its
 * shape, size, offsets and flags along with what was logged. A record passes through two stages:
 * its fields are first split off as text, then turned into numbers and checked against limits. A
 * failure in either stage still yields a collider, a circle of radius 0, together with one error
 * line. Records are kept per path until the theme changes, so a test that replaces a file sees the
 * new one only after such a change.
 */
#include "GlobalLocale.h"
#include "LogCapture.h"
#include "ThemeFolders.h"

#include "GameManager.h"
#include "ui/Theme.h"

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

using testsupport::ThemeFolders;

// A macro and not a constant, so that the compiler can join it with the string literals around it
// in the expected messages.
#define KNIGHT "assets/sprites/default/enemies/knight.collider"

// Fallback stands for the circle of radius 0 that comes back when a file cannot be used.
enum class Shape { Box, Circle, Fallback };

// One file and the collider expected from it. A fallback row leaves the numbers and flags at zero
// and false, since nothing from a rejected file may reach the collider: the zero radius row says
// "true" for the trigger, yet expects false.
struct ColliderCase {
    const char* what;
    std::optional<std::string> file; // no file at all when empty
    Shape shape;
    double width = 0; // the radius for a circle
    double height = 0;
    bool trigger = false;
    double offsetX = 0;
    double offsetY = 0;
    bool feedback = false;
    const char* error = ""; // text of the logged error line for the fallback
};

// A box record reads shape, width, height, trigger, x offset, y offset, feedback; any other shape
// word has one radius in place of the two sizes. That shift explains the "Box" rows. In
// "Box;20;30;true;1;-2;false" the radius is 20, the trigger "30" and the x offset "true", which is
// no number. In "Box;20;30;1;2;true" the offsets are 1 and 2, so it passes as a circle.
TEST(ThemedColliderTest, ReadsDescriptionFiles) {
    // Semicolons, tabs and line ends separate fields, but a space belongs to its field, so "true "
    // is not true. Numbers are read from the start of the text: "12abc" gives 12 and "-1e1" gives
    // -10. The offsets are converted before the sizes, which is why an empty file is reported by
    // its x offset. "nan" and "inf" convert without error and have to be caught by the limits; nan
    // compares false with both ends, so the check must demand being inside, not merely reject
    // being outside. The limits themselves are allowed.
    const ColliderCase cases[] = {
        {"box", "box;55;85;false;0;36;true", Shape::Box, 55, 85, false, 0, 36, true},
        {"trigger box", "box;20;30;true;1.5;-2;false", Shape::Box, 20, 30, true, 1.5, -2, false},
        {"circle", "circle;8;false;0;20;true", Shape::Circle, 8, 0, false, 0, 20, true},
        {"any shape but box is a circle", "round;12;true;-3;4;no", Shape::Circle, 12, 0, true, -3, 4, false},
        {"flags only when exactly true", "box;1;2;TRUE;0;0;True", Shape::Box, 1, 2, false, 0, 0, false},
        {"flag with a trailing space", "box;1;2;true ;0;0;true", Shape::Box, 1, 2, false, 0, 0, true},
        {"missing feedback flag", "box;1;2;true;0;0", Shape::Box, 1, 2, true, 0, 0, false},
        {"ends with a semicolon", "circle;5;true;0;0;true;", Shape::Circle, 5, 0, true, 0, 0, true},
        {"spread over lines and tabs", "box\n16\t24\n\ntrue\n2\n3\nfalse\n", Shape::Box, 16, 24, true, 2, 3, false},
        {"Windows line ends", "box;16;24;true;2;3;true\r\n", Shape::Box, 16, 24, true, 2, 3, true},
        {"Windows line ends between tokens", "box\r\n16\r\n24\r\ntrue\r\n2\r\n3\r\ntrue\r\n", Shape::Box, 16, 24,
         true, 2, 3, true},
        {"only the first record", "circle;5;false;0;0;false\nbox;9;9;true;1;1;true", Shape::Circle, 5, 0, false, 0,
         0, false},
        {"leading number of a token", "box;12abc;7.5px;false; 4;-1e1;false", Shape::Box, 12, 7.5, false, 4, -10,
         false},
        {"\"Box\" is read as a circle", "Box;20;30;true;1;-2;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "stod"},
        {"\"Box\" read as a circle of numbers", "Box;20;30;1;2;true", Shape::Circle, 20, 0, false, 1, 2, true},
        {"shape with a trailing space", "box ;20;30;true;1;-2;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "stod"},
        {"not a number", "circle;wide;false;0;0;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "stod (collider file " KNIGHT ": radius 'wide' does not start with a usable number)"},
        {"number out of range", "circle;1e999;false;0;0;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "stod (collider file " KNIGHT ": radius '1e999'"},
        {"nan radius", "circle;nan;false;0;0;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "Collider size is not between 0.1 and 4096 pixels in " KNIGHT ": radius nan"},
        {"negative width", "box;-3;4;false;0;0;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "Collider size is not between 0.1 and 4096 pixels in " KNIGHT ": width -3"},
        {"zero radius", "circle;0;true;0;0;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "Collider size is not between 0.1 and 4096 pixels in " KNIGHT ": radius 0"},
        {"infinite height", "box;3;inf;false;0;0;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "Collider size is not between 0.1 and 4096 pixels in " KNIGHT ": height inf"},
        {"nan offset", "circle;3;false;nan;0;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "Collider offset is not between -4096 and 4096 pixels in " KNIGHT ": x offset nan"},
        // Finite doubles that physics cannot use once narrowed to float, or at all.
        {"huge radius", "circle;1e300;false;0;0;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "Collider size is not between 0.1 and 4096 pixels in " KNIGHT ": radius 1e+300"},
        {"width beyond float", "box;1e39;4;false;0;0;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "Collider size is not between 0.1 and 4096 pixels in " KNIGHT ": width 1e+39"},
        {"radius denormal as a float", "circle;1e-40;false;0;0;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "Collider size is not between 0.1 and 4096 pixels in " KNIGHT ": radius 1e-40"},
        {"offset beyond float", "box;3;4;false;0;1e39;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "Collider offset is not between -4096 and 4096 pixels in " KNIGHT ": y offset 1e+39"},
        {"just too wide", "box;4096.5;4;false;0;0;false", Shape::Fallback, 0, 0, false, 0, 0, false,
         "Collider size is not between 0.1 and 4096 pixels in " KNIGHT ": width 4096.5"},
        {"the largest sizes and offsets", "box;4096;0.1;true;-4096;4096;true", Shape::Box, 4096, 0.1, true, -4096,
         4096, true},
        {"missing offsets", "box;3;4;true", Shape::Fallback, 0, 0, false, 0, 0, false,
         "stod (collider file " KNIGHT ": x offset '' does not start with a usable number)"},
        {"empty file", "", Shape::Fallback, 0, 0, false, 0, 0, false, "stod (collider file " KNIGHT ": x offset ''"},
        {"missing file", std::nullopt, Shape::Fallback, 0, 0, false, 0, 0, false,
         "stod (collider file " KNIGHT ": no such file)"},
    };
    for (const ColliderCase& c : cases) {
        SCOPED_TRACE(c.what);
        ThemeFolders folders;
        // Without a value no file is written at all; an empty string still makes a file, and the
        // two give different errors.
        if (c.file) {
            ThemeFolders::AddFile("default", "enemies/knight.collider", *c.file);
        }
        // Made anew for each case, after the files are written, so the counts below belong to this
        // one call.
        testsupport::LogCapture log;
        const std::shared_ptr<quorl::Collider> collider = ui::theme::ThemedCollider("enemies/knight.collider");
        ASSERT_TRUE(collider);
        // The collider comes back unattached; it has no game object yet.
        EXPECT_FALSE(collider->GameObject().lock());

        switch (c.shape) {
        case Shape::Box: {
            const auto box = std::dynamic_pointer_cast<quorl::BoxCollider>(collider);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->width, c.width);
            EXPECT_EQ(box->height, c.height);
            break;
        }
        case Shape::Circle: {
            const auto circle = std::dynamic_pointer_cast<quorl::CircleCollider>(collider);
            ASSERT_TRUE(circle);
            EXPECT_EQ(circle->radius, c.width);
            break;
        }
        case Shape::Fallback: {
            const auto circle = std::dynamic_pointer_cast<quorl::CircleCollider>(collider);
            ASSERT_TRUE(circle);
            EXPECT_EQ(circle->radius, 0);
            // The expected text may be just the start or a part of the message, so it is searched
            // for and not compared whole.
            EXPECT_NE(log.Err().find(c.error), std::string::npos) << log.Err();
            // One bad file gives one error line, even where several fields are unusable, as in the
            // empty file.
            EXPECT_EQ(log.Count("ERROR"), 1) << log.All();
            break;
        }
        }
        // An accepted file must be silent, also when trailing fields are left out or extra records
        // follow.
        if (c.shape != Shape::Fallback) {
            EXPECT_TRUE(log.All().empty()) << log.All();
        }
        // Checked for the fallback as well, where the row's defaults apply.
        EXPECT_EQ(collider->IsTrigger(), c.trigger);
        EXPECT_EQ(collider->OffsetX(), c.offsetX);
        EXPECT_EQ(collider->OffsetY(), c.offsetY);
        EXPECT_EQ(collider->GivesFeedback(), c.feedback);
    }
}

// A kept record makes the same colliders as a fresh read, each a collider of its own, and a broken
// file logs its error on every call; the file is read again only once the theme changes.
TEST(ThemedColliderTest, RecordsAreKeptUntilTheThemeChanges) {
    ThemeFolders folders;
    ThemeFolders::AddFile("default", "enemies/knight.collider", "box;55;85;false;0;36;true");
    ThemeFolders::AddFile("default", "enemies/lizard.collider", "circle;wide;false;0;0;false");
    const auto first =
        std::dynamic_pointer_cast<quorl::BoxCollider>(ui::theme::ThemedCollider("enemies/knight.collider"));
    ASSERT_TRUE(first);
    // Replaces the box by a circle while the theme stays the same, so a box from the next call can
    // only come from the kept record.
    std::filesystem::remove(KNIGHT);
    std::ofstream(KNIGHT) << "circle;3;true;0;0;false";
    const auto kept =
        std::dynamic_pointer_cast<quorl::BoxCollider>(ui::theme::ThemedCollider("enemies/knight.collider"));
    ASSERT_TRUE(kept);
    // Both colliders are alive here, so different pointers prove that the second is a new object
    // and not the first handed out again.
    EXPECT_NE(kept, first);
    EXPECT_EQ(kept->width, 55);
    EXPECT_EQ(kept->height, 85);
    EXPECT_EQ(kept->OffsetY(), 36);
    EXPECT_TRUE(kept->GivesFeedback());
    EXPECT_FALSE(kept->IsTrigger());

    // A fresh capture for each call shows that the second call logs the error too and not just the
    // one that first read the file.
    for (int call = 0; call < 2; ++call) {
        testsupport::LogCapture log;
        ui::theme::ThemedCollider("enemies/lizard.collider");
        EXPECT_EQ(log.Count("radius 'wide' does not start with a usable number"), 1) << log.All();
    }

    // It takes a different theme to drop the records, but that theme needs no folder: the path
    // falls back to the default file, which now holds the circle.
    GameManager::Instance()->GetThemeManager().SetTheme("dark");
    const auto reread =
        std::dynamic_pointer_cast<quorl::CircleCollider>(ui::theme::ThemedCollider("enemies/knight.collider"));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->radius, 3);
}

// Each would block the reader or feed it without end; a hang fails through the test's timeout.
TEST(ThemedColliderTest, OnlyARegularFileIsRead) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. A failed ASSERT
        // inside one leaves only that lambda, not the test.
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to an endless device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThemeFolders folders;
        ThemeFolders::AddTheme("default");
        // The parent folder has to exist before an entry that is not an ordinary file can be made
        // in it.
        std::filesystem::create_directories("assets/sprites/default/enemies");
        c.make(KNIGHT);
        testsupport::LogCapture log;
        const auto circle =
            std::dynamic_pointer_cast<quorl::CircleCollider>(ui::theme::ThemedCollider("enemies/knight.collider"));
        ASSERT_TRUE(circle);
        EXPECT_EQ(circle->radius, 0);
        EXPECT_EQ(log.Count("ERROR"), 1) << log.All();
        // The link is judged by what it points to, so the device gets the same message as the FIFO
        // and the directory.
        EXPECT_EQ(log.Count("stod (collider file " KNIGHT ": not a regular file)"), 1) << log.All();
    }
}

TEST(ThemedColliderTest, OnlyTheStartOfALongFileIsRead) {
    ThemeFolders folders;
    // The whole record fits in the first 24 bytes; the mebibyte of text behind it is neither
    // needed nor reported.
    ThemeFolders::AddFile("default", "enemies/knight.collider",
                          "box;10;12;true;0;0;false\n" + std::string(1 << 20, 'x'));
    // The record is well formed but starts at byte 5000, beyond the 4096 that are looked at. What
    // lies within them is only separators, which do not count as a record of empty fields.
    ThemeFolders::AddFile("default", "enemies/lizard.collider", std::string(5000, ';') + "box;10;12;true;0;0;false");
    testsupport::LogCapture log;
    const auto box =
        std::dynamic_pointer_cast<quorl::BoxCollider>(ui::theme::ThemedCollider("enemies/knight.collider"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->width, 10);
    EXPECT_TRUE(log.All().empty()) << log.All();

    const auto late =
        std::dynamic_pointer_cast<quorl::CircleCollider>(ui::theme::ThemedCollider("enemies/lizard.collider"));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->radius, 0);
    // This case has a message of its own, apart from the one for an empty file, which complains of
    // the x offset.
    EXPECT_EQ(log.Count("stod (collider file assets/sprites/default/enemies/lizard.collider: no record within its "
                        "first 4096 bytes)"),
              1)
        << log.All();
}

TEST(ThemedColliderTest, ErrorsShowPixelsWithAPointWhateverTheGlobalLocale) {
    ThemeFolders folders;
    ThemeFolders::AddFile("default", "enemies/knight.collider", "box;4096.5;4;false;0;0;false");
    // Put in place before the collider is read, so it covers the parsing as well as the message.
    // If the point were not taken as the decimal mark, the width would be read as 4096, which is
    // allowed, and no error would appear at all.
    const testsupport::GlobalLocale comma(testsupport::GlobalLocale::Comma());
    testsupport::LogCapture log;
    ui::theme::ThemedCollider("enemies/knight.collider");
    // A number written with the comma locale would read "4096,5" and not match.
    EXPECT_EQ(log.Count("Collider size is not between 0.1 and 4096 pixels in " KNIGHT ": width 4096.5"), 1)
        << log.All();
}

TEST(ThemedColliderTest, CurrentThemeFileComesFirst) {
    ThemeFolders folders;
    ThemeFolders::AddFile("default", "enemies/swampy.collider", "circle;8;false;0;0;false");
    ThemeFolders::AddFile("ice", "enemies/swampy.collider", "box;10;12;true;0;0;false");
    GameManager::Instance()->GetThemeManager().SetTheme("ice");
    EXPECT_TRUE(std::dynamic_pointer_cast<quorl::BoxCollider>(ui::theme::ThemedCollider("enemies/swampy.collider")));
    // There is no "moss" file, so the default circle is used. The change of theme also drops the
    // record kept for "ice", which would otherwise give the box again.
    GameManager::Instance()->GetThemeManager().SetTheme("moss");
    EXPECT_TRUE(std::dynamic_pointer_cast<quorl::CircleCollider>(ui::theme::ThemedCollider("enemies/swampy.collider")));
}

// Tests the splitting stage alone, where every field is still text and nothing is converted or
// rejected.
TEST(ColliderRecordTest, FieldsTheRecordDoesNotSupplyStayEmpty) {
    struct Case {
        std::string text;
        // The values are listed in the order of the struct's members and not of the file: type,
        // trigger, feedback, x offset, y offset, radius, width, height.
        ui::theme::ThemeColliderData expected;
    };
    // A box leaves the radius empty and a circle leaves width and height empty. In "Rusty knife;2
    // ;x" the unknown shape is laid out like a circle, so "2 " is the radius and "x" the trigger,
    // and the spaces are kept.
    const Case cases[] = {
        {"box;1;2;true;3;4;false", {"box", "true", "false", "3", "4", "", "1", "2"}},
        {"circle;5;false;6;7;true", {"circle", "false", "true", "6", "7", "5", "", ""}},
        {"box;1;2", {"box", "", "", "", "", "", "1", "2"}},
        {"", {}},
        {"Rusty knife;2 ;x", {"Rusty knife", "x", "", "", "", "2 ", "", ""}},
    };
    for (const Case& c : cases) {
        std::istringstream stream(c.text);
        // A new object for each case, so a field left unset by the read cannot show a value from
        // the case before.
        ui::theme::ThemeColliderData data;
        stream >> data;
        const auto& e = c.expected;
        EXPECT_EQ(data.type, e.type) << c.text;
        EXPECT_EQ(data.isTrigger, e.isTrigger) << c.text;
        EXPECT_EQ(data.givesFeedback, e.givesFeedback) << c.text;
        EXPECT_EQ(data.offsetX, e.offsetX) << c.text;
        EXPECT_EQ(data.offsetY, e.offsetY) << c.text;
        EXPECT_EQ(data.radius, e.radius) << c.text;
        EXPECT_EQ(data.width, e.width) << c.text;
        EXPECT_EQ(data.height, e.height) << c.text;
    }
}

} // namespace
