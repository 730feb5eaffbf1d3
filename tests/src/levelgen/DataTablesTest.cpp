/*
 * Pins the game's fixed data: window size, save folder and the rows of the weapon, enemy, potion
 * and floor decoration tables. Each list goes through ExpectTable, which compares the row counts
 * and then hands each pair of rows to the ExpectRow overload for its type. The boss is a single
 * record and goes to ExpectRow directly. A deliberate balance change therefore has to be made
 * twice, in the table and in the expected rows here.
 */
#include "Constants.h"
#include "levelgen/DataTables.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using levelgen::EnemyStats;
using levelgen::FloorFeature;
using levelgen::PotionStats;
using levelgen::WeaponStats;
using potions::PotionType;

// Known at compile time, so no start-up order can read the save folder's name before it is set.
static_assert(std::string_view(SAVES_DIRECTORY) == "saves", "save folder");
// A different size stops this file from compiling instead of failing a test at run time.
static_assert(WINDOW_WIDTH == 1280, "window width");
static_assert(WINDOW_HEIGHT == 720, "window height");

// The expected rows are written out by hand, field by field, not taken from the tables' source.
// Doubles must be exactly the decimal values given, so they are compared with ==.

void ExpectRow(const WeaponStats& row, const WeaponStats& expected) {
    // One expectation per field, none of them fatal, so a wrong row reports each field that
    // differs. A field added to the struct is compared only once it gets a line here.
    EXPECT_EQ(row.name, expected.name);
    EXPECT_EQ(row.sprite, expected.sprite);
    EXPECT_EQ(row.width, expected.width);
    EXPECT_EQ(row.height, expected.height);
    EXPECT_EQ(row.range, expected.range);
    EXPECT_EQ(row.damage, expected.damage);
    EXPECT_EQ(row.attackSpeed, expected.attackSpeed);
    EXPECT_EQ(row.sound, expected.sound);
}

// Overload resolution picks this version from the row type, which lets ExpectTable stay free of
// any knowledge of the fields.
void ExpectRow(const EnemyStats& row, const EnemyStats& expected) {
    EXPECT_EQ(row.name, expected.name);
    EXPECT_EQ(row.sprite, expected.sprite);
    EXPECT_EQ(row.width, expected.width);
    EXPECT_EQ(row.height, expected.height);
    EXPECT_EQ(row.attackDamage, expected.attackDamage);
    EXPECT_EQ(row.hp, expected.hp);
    EXPECT_EQ(row.movementSpeed, expected.movementSpeed);
    EXPECT_EQ(row.attackSpeed, expected.attackSpeed);
    EXPECT_EQ(row.dealsContactDamage, expected.dealsContactDamage);
}

void ExpectRow(const PotionStats& row, const PotionStats& expected) {
    EXPECT_EQ(row.name, expected.name);
    EXPECT_EQ(row.sprite, expected.sprite);
    EXPECT_EQ(row.width, expected.width);
    EXPECT_EQ(row.height, expected.height);
    EXPECT_EQ(row.pickupRadius, expected.pickupRadius);
    EXPECT_EQ(row.type, expected.type);
}

// A floor feature is only a size in tiles and a picture, so three comparisons cover it.
void ExpectRow(const FloorFeature& row, const FloorFeature& expected) {
    EXPECT_EQ(row.width, expected.width);
    EXPECT_EQ(row.height, expected.height);
    EXPECT_EQ(row.sprite, expected.sprite);
}

// Same number of rows, and every row equal to the expected one at the same index.
template <typename Row>
void ExpectTable(const std::vector<Row>& table, const std::vector<Row>& expected) {
    // Fatal on purpose: the loop indexes both vectors up to the expected size, and a shorter table
    // would be read past its end.
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Adds the index to any failure inside ExpectRow, whose own messages name only the field.
        SCOPED_TRACE(testing::Message() << "row " << i);
        ExpectRow(table[i], expected[i]);
    }
}

TEST(DataTablesTest, WeaponOptionsStartWithTheRustyKnife) {
    // Row is deduced from the table alone. The braced list cannot take part in deduction and is
    // converted to a vector of that same row type, so its values fill the fields by position.
    ExpectTable(levelgen::weaponOptions,
                {
                    {"Rusty knife", "weapons/rusty_knife.png", 1, 2, 2.0, 0.9, 5.0, "assets/music/melee_attack.wav"},
                    {"Sword", "weapons/sword.png", 1, 2, 2.5, 2.8, 3.0, "assets/music/melee_attack.wav"},
                    {"Morning star", "weapons/morning_star.png", 1, 2, 2.5, 4.3, 1.25, "assets/music/melee_attack.wav"},
                    {"Katana", "weapons/katana.png", 1, 2, 3.0, 1.5, 4.0, "assets/music/melee_attack.wav"},
                    {"Magic staff", "weapons/magic_staff.png", 1, 2, 4.8, 1.5, 0.75, "assets/music/staff_attack.wav"},
                    {"Bow", "weapons/bow.png", 1, 2, 5.0, 1.2, 1.5, "assets/music/bow_attack.wav"},
                });
}

TEST(DataTablesTest, EnemyWeaponsHoldTheKnightSword) {
    // These rows are kept apart from the weapon options. EnemyFactoryTest takes row 0 from here as
    // the sword a knight carries.
    ExpectTable(levelgen::enemyWeapons,
                {
                    {"Knight sword", "weapons/Knight_sword.png", 1, 2, 2.0, 1.0, 1.5, "assets/music/melee_attack.wav"},
                });
}

TEST(DataTablesTest, GadgetOptionsHoldTheSilentBomb) {
    // Gadgets share the weapon row type, so this goes through the same ExpectRow overload. The
    // last field, the sound, is expected to be empty.
    ExpectTable(levelgen::gadgetOptions,
                {
                    {"Tennisball", "gadgets/tennisball.png", 1, 1, 100.0, 3.0, 1.0, ""},
                });
}

TEST(DataTablesTest, EnemyOptionsWithTheSlowDragon) {
    // The order matters beyond this test: EnemyFactoryTest reads rows 0, 1 and 2 as Slime, Knight
    // and Dragon. The dragon has 1.0 where the slime has 100.0 and the knight 250.0, and that
    // small value is intended.
    ExpectTable(levelgen::enemyOptions,
                {
                    {"Slime", "enemies/swampy_idle_anim_f0.png", 1, 1, 0.5, 1.0, 100.0, 1.0, true},
                    {"Knight", "enemies/knight_f_idle_anim_f0.png", 1, 2, 1.0, 3.0, 250.0, 1.0, false},
                    {"Dragon", "enemies/lizard_f_idle_anim_f0.png", 1, 2, 1.0, 2.0, 1.0, 0.8, false},
                });
}

TEST(DataTablesTest, BossOptionsIsOneRecord) {
    // One record rather than a list: this only compiles against a single EnemyStats.
    const EnemyStats& boss = levelgen::bossOptions;
    ExpectRow(boss, {"Morvek Dral", "enemies/King_Idle_1.png", 2, 2, 1.0, 15.0, 150.0, 1.0, true});
}

// One row per type, in type order, so a row's index is its type.
TEST(DataTablesTest, PotionOptionsInTypeOrder) {
    // Rows 0 to 3 must name Health, Speed, AttackDamage and AttackSpeed. A new type needs its row
    // at the matching position, both in the table and in this list.
    ExpectTable(levelgen::potionOptions,
                {
                    {"Health potion", "potions/flask_big_red.png", 1, 1, 20, PotionType::Health},
                    {"Speed potion", "potions/flask_big_blue.png", 1, 1, 20, PotionType::Speed},
                    {"Attack damage potion", "potions/flask_green.png", 1, 1, 20, PotionType::AttackDamage},
                    {"Attack speed potion", "potions/flask_yellow.png", 1, 1, 20, PotionType::AttackSpeed},
                });
}

TEST(DataTablesTest, BigFloorFeaturesAreTwoByTwoCracks) {
    // The first two numbers are width and height in tiles, so each picture here covers a block of
    // four tiles.
    ExpectTable(levelgen::bigFloorFeatures,
                {
                    {2, 2, "room/decorations/big_crack.png"},
                    {2, 2, "room/decorations/big_crack_alt.png"},
                    {2, 2, "room/decorations/big_crack_alt_2.png"},
                });
}

TEST(DataTablesTest, SmallFloorFeaturesAreSingleTiles) {
    ExpectTable(levelgen::smallFloorFeatures,
                {
                    {1, 1, "room/decorations/floor_2.png"},
                    {1, 1, "room/decorations/floor_3.png"},
                    {1, 1, "room/decorations/floor_5.png"},
                });
}

} // namespace
