/*
 * Checks which themes are found, how one is chosen, and how a picture's path is worked out from
 * the current theme with the default theme as fallback. A theme manager lists the theme folders
 * when it is constructed, so tests of the list create their folders first and then make a manager
 * of their own. Path look-ups go through the game's one manager instead, whose current theme and
 * kept look-ups are shared state. Those tests therefore set the theme themselves before asking for
 * a path, and the animation frames are resolved the same way.
 */
#include "LogCapture.h"
#include "ThemeFolders.h"

#include "GameManager.h"
#include "ui/Theme.h"
#include "ui/ThemeManager.h"
#include "utils/StringUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::ThemeFolders;
using Names = std::vector<std::string>;

// The manager that ThemedPath and ThemedSprite consult. Setting a theme on a locally made manager
// has no effect on them.
ui::ThemeManager& Themes() { return GameManager::Instance()->GetThemeManager(); }

TEST(ThemeManagerTest, StartsOnDefault) { EXPECT_EQ(ui::ThemeManager().CurrentTheme(), "default"); }

TEST(ThemeManagerTest, ListsTheFoldersSortedWithOrWithoutDefault) {
    ThemeFolders folders;
    for (const char* theme : {"zeta", "default", "alpha", "Moss"}) {
        ThemeFolders::AddTheme(theme);
    }
    ThemeFolders::AddFile(".", "notes.txt"); // a file beside the folders is no theme
    const ui::ThemeManager themes;
    // The order is by character code, which puts capitals first: "Moss" comes before "alpha".
    EXPECT_EQ(themes.AvailableThemes(true), (Names{"Moss", "alpha", "default", "zeta"}));
    EXPECT_EQ(themes.AvailableThemes(false), (Names{"Moss", "alpha", "zeta"}));
}

TEST(ThemeManagerTest, ListIsEmptyWithoutTheSpritesFolderAndIsNeverReread) {
    ThemeFolders folders;
    // Constructed before the folder below is added, so its list is already fixed as empty.
    const ui::ThemeManager themes;
    ThemeFolders::AddTheme("late");
    EXPECT_TRUE(themes.AvailableThemes(true).empty());
    EXPECT_TRUE(themes.AvailableThemes(false).empty());
}

TEST(ThemeManagerTest, SetThemeTakesAnyName) {
    ui::ThemeManager themes;
    // The name is not held against the list of folders. The path tests rely on this when they
    // choose a theme that has no folder.
    themes.SetTheme("no such folder");
    EXPECT_EQ(themes.CurrentTheme(), "no such folder");
}

TEST(ThemeManagerTest, RandomThemeAlwaysDiffersFromTheCurrentOneAndReachesEveryOther) {
    struct Case {
        Names folders;
        std::string current;
    };
    const Case cases[] = {
        {{"default", "dark"}, "default"},
        {{"default", "dark"}, "dark"},
        {{"default", "dark", "ice", "moss"}, "ice"},
        {{"dark", "ice"}, "default"}, // the current theme need not have a folder
    };
    for (const Case& c : cases) {
        ThemeFolders folders;
        for (const std::string& theme : c.folders) {
            ThemeFolders::AddTheme(theme);
        }
        ui::ThemeManager themes;
        // Counts how often each theme was drawn; only the number of different keys matters in the
        // end.
        std::map<std::string, int> drawn;
        // With three other themes and even odds, one given theme is missed in all 200 draws with a
        // chance of (2/3)^200, about 1 in 10^35, so the test does not fail by bad luck.
        for (int i = 0; i < 200; ++i) {
            // Set again before each draw, since the last draw changed the current theme.
            themes.SetTheme(c.current);
            themes.SetRandomTheme();
            EXPECT_NE(themes.CurrentTheme(), c.current);
            ++drawn[themes.CurrentTheme()];
        }
        std::size_t others = 0;
        for (const std::string& theme : c.folders) {
            // Counts the folders a draw may land on: 3 of the 4 from "ice", but both "dark" and
            // "ice" from "default", which has no folder in that case.
            others += theme != c.current ? 1U : 0U;
        }
        EXPECT_EQ(drawn.size(), others) << "from " << c.current;
    }
}

TEST(ThemeManagerTest, RandomThemeWithNoOtherThemeKeepsTheCurrentOne) {
    struct Case {
        Names folders;
        std::string current;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "default", "default"},
        {{"default"}, "default", "default"},
        {{"dark"}, "dark", "dark"},
        {{"dark"}, "default", "dark"}, // one folder that is not current is the only other theme
    };
    // With nothing else to draw, the call has to return and leave the theme alone rather than draw
    // again until it differs.
    for (const Case& c : cases) {
        ThemeFolders folders;
        for (const std::string& theme : c.folders) {
            ThemeFolders::AddTheme(theme);
        }
        ui::ThemeManager themes;
        themes.SetTheme(c.current);
        themes.SetRandomTheme();
        EXPECT_EQ(themes.CurrentTheme(), c.expected);
    }
}

TEST(ThemedPathTest, FallsBackToDefaultFileByFile) {
    ThemeFolders folders;
    ThemeFolders::AddFile("default", "room/level_tiles.png");
    ThemeFolders::AddFile("default", "room/level_walls.png");
    ThemeFolders::AddFile("dark", "room/level_tiles.png");
    std::filesystem::create_directories("assets/sprites/dark/room/level_walls.png"); // a folder, not a file

    Themes().SetTheme("dark");
    EXPECT_EQ(ui::theme::ThemedPath("room/level_tiles.png"), "assets/sprites/dark/room/level_tiles.png");
    // The walls exist under "dark" only as a folder, so this path falls back while the tiles
    // beside it do not.
    EXPECT_EQ(ui::theme::ThemedPath("room/level_walls.png"), "assets/sprites/default/room/level_walls.png");
    // The default path is returned even when no such file exists there either; the look-up reports
    // no failure.
    EXPECT_EQ(ui::theme::ThemedSprite("room/missing.png"), "assets/sprites/default/room/missing.png");

    Themes().SetTheme("default");
    EXPECT_EQ(ui::theme::ThemedSprite("room/level_tiles.png"), "assets/sprites/default/room/level_tiles.png");
    EXPECT_EQ(ui::theme::ThemedSprite("room/missing.png"), "assets/sprites/default/room/missing.png");

    // A theme without a folder behaves like one in which every file falls back.
    Themes().SetTheme("gone");
    EXPECT_EQ(ui::theme::ThemedPath("room/level_tiles.png"), "assets/sprites/default/room/level_tiles.png");
}

TEST(ThemedPathTest, LookUpsAreKeptUntilTheThemeChangesOrAreForgotten) {
    ThemeFolders folders;
    // No default file is made in this test. The fallback is just the path that is returned when
    // the themed file is not there.
    ThemeFolders::AddFile("dark", "room/level_tiles.png");
    Themes().SetTheme("dark");
    const std::string themed = "assets/sprites/dark/room/level_tiles.png";
    const std::string fallback = "assets/sprites/default/room/level_tiles.png";
    EXPECT_EQ(ui::theme::ThemedPath("room/level_tiles.png"), themed);

    // Behind the game's back: the kept look-up is served, also after setting the same theme again.
    std::filesystem::remove(themed);
    EXPECT_EQ(ui::theme::ThemedPath("room/level_tiles.png"), themed);
    Themes().SetTheme("dark");
    EXPECT_EQ(ui::theme::ThemedPath("room/level_tiles.png"), themed);

    // A real change of theme and back drops the kept look-up, so the next call looks at the disk
    // and finds the file gone.
    Themes().SetTheme("default");
    Themes().SetTheme("dark");
    EXPECT_EQ(ui::theme::ThemedPath("room/level_tiles.png"), fallback);

    // Creates an empty file at the themed path. The fallback found a moment ago is kept just as a
    // hit is, so the file goes unnoticed until the look-ups are forgotten.
    std::ofstream(themed) << "";
    EXPECT_EQ(ui::theme::ThemedPath("room/level_tiles.png"), fallback);
    Themes().ForgetLookups();
    EXPECT_EQ(ui::theme::ThemedPath("room/level_tiles.png"), themed);
}

TEST(ThemedPathTest, ARandomThemeForgetsTheLookUps) {
    ThemeFolders folders;
    ThemeFolders::AddFile("dark", "room/level_tiles.png");
    ThemeFolders::AddTheme("ice");
    ui::ThemeManager& themes = Themes();
    // A copy of the game's manager, put back on the last line. Only EXPECT checks stand in
    // between, because a failed ASSERT would return early and leave the replacement in place for
    // later tests.
    const ui::ThemeManager game = themes;
    themes = ui::ThemeManager(); // one that knows these folders
    themes.SetTheme("ice");
    // This look-up is the one that must not survive the random change below.
    EXPECT_EQ(ui::theme::ThemedPath("room/level_tiles.png"), "assets/sprites/default/room/level_tiles.png");
    themes.SetRandomTheme(); // "dark" is the only other folder
    EXPECT_EQ(themes.CurrentTheme(), "dark");
    EXPECT_EQ(ui::theme::ThemedPath("room/level_tiles.png"), "assets/sprites/dark/room/level_tiles.png");
    themes = game;
}

TEST(AnimationFramesTest, FramesComeFromTheCurrentThemeOrDefault) {
    ThemeFolders folders;
    // Only frames 0 and 2 exist in the theme, so the fallback is decided for each frame and not
    // for the animation as a whole.
    ThemeFolders::AddFile("moss", "enemies/knight_f_idle_anim_f0.png");
    ThemeFolders::AddFile("moss", "enemies/knight_f_idle_anim_f2.png");
    Themes().SetTheme("moss");

    const Names expected{
        "assets/sprites/moss/enemies/knight_f_idle_anim_f0.png",
        "assets/sprites/default/enemies/knight_f_idle_anim_f1.png",
        "assets/sprites/moss/enemies/knight_f_idle_anim_f2.png",
        "assets/sprites/default/enemies/knight_f_idle_anim_f3.png",
    };
    // The count is the number of frames, numbered from 0: 4 gives f0 to f3. Frames 1 and 3 get a
    // default path though no such file exists.
    EXPECT_EQ(utils::StringUtils::GetAnimation("enemies/knight_f_idle_anim_f", 4), expected);
    // A count of zero or less gives an empty list and no error.
    EXPECT_TRUE(utils::StringUtils::GetAnimation("enemies/knight_f_idle_anim_f", 0).empty());
    EXPECT_TRUE(utils::StringUtils::GetAnimation("enemies/knight_f_idle_anim_f", -2).empty());

    const auto sprites = utils::StringUtils::GetAnimationAsSprites("enemies/knight_f_idle_anim_f", 4);
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(sprites.size(), expected.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i]->Texture(), expected[i]);
        EXPECT_FALSE(sprites[i]->FlipX());
        EXPECT_FALSE(sprites[i]->FlipY());
        EXPECT_EQ(sprites[i]->SortingLayer(), 0);
        EXPECT_EQ(sprites[i]->OrderInLayer(), 1);
    }
    EXPECT_NE(sprites[0], sprites[1]);
}

} // namespace
