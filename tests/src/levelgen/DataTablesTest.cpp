#include "Constants.h"
#include "levelgen/DataTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Known at compile time, so no start-up order can read the save folder's name before it is set.
static_assert(SAVES_DIRECTORY[0] == 's' && sizeof(SAVES_DIRECTORY) == 6, "save folder is \"saves\"");
static_assert(WINDOW_WIDTH == 1280 && WINDOW_HEIGHT == 720, "window size");

std::vector<std::string> NamesOf(const std::vector<levelgen::WeaponStats>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) {
        names.push_back(row.name);
    }
    return names;
}

TEST(DataTablesTest, WeaponRowsInOrderWithTheStartingWeaponFirst) {
    EXPECT_EQ(NamesOf(levelgen::weaponOptions),
              (std::vector<std::string>{"Rusty knife", "Sword", "Morning star", "Katana", "Magic staff", "Bow"}));
    EXPECT_EQ(levelgen::weaponOptions[2].attackSpeed, 1.25);
    EXPECT_EQ(levelgen::weaponOptions[4].sound, "assets/music/staff_attack.wav");
    EXPECT_EQ(NamesOf(levelgen::enemyWeapons), (std::vector<std::string>{"Knight sword"}));
}

TEST(DataTablesTest, GadgetMakesNoSoundAndReachesAHundredPixels) {
    ASSERT_EQ(levelgen::gadgetOptions.size(), 1U);
    EXPECT_EQ(levelgen::gadgetOptions[0].sound, "");
    EXPECT_EQ(levelgen::gadgetOptions[0].range, 100.0);
}

TEST(DataTablesTest, PotionRowIndexIsItsType) {
    ASSERT_EQ(levelgen::potionOptions.size(), 4U);
    for (std::size_t i = 0; i < levelgen::potionOptions.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(levelgen::potionOptions[i].type), i);
        EXPECT_EQ(levelgen::potionOptions[i].pickupRadius, 20);
    }
}

TEST(DataTablesTest, EnemiesAndTheSingleBossRecord) {
    ASSERT_EQ(levelgen::enemyOptions.size(), 3U);
    EXPECT_EQ(levelgen::enemyOptions[2].name, "Dragon");
    EXPECT_EQ(levelgen::enemyOptions[2].movementSpeed, 1.0);
    EXPECT_TRUE(levelgen::enemyOptions[0].dealsContactDamage);
    const levelgen::EnemyStats& boss = levelgen::bossOptions;
    EXPECT_EQ(boss.name, "Morvek Dral");
    EXPECT_EQ(boss.hp, 15.0);
    EXPECT_EQ(boss.width, 2);
}

TEST(DataTablesTest, FloorFeaturesBigAndSmall) {
    for (const auto& feature : levelgen::bigFloorFeatures) {
        EXPECT_EQ(feature.width, 2);
        EXPECT_EQ(feature.height, 2);
    }
    for (const auto& feature : levelgen::smallFloorFeatures) {
        EXPECT_EQ(feature.width, 1);
        EXPECT_EQ(feature.height, 1);
    }
    EXPECT_EQ(levelgen::smallFloorFeatures.at(2).sprite, "room/decorations/floor_5.png");
}

} // namespace
