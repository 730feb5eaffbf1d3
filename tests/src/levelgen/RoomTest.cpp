/*
 * Checks two small building blocks of the level code: when boxes intersect, and what a room
 * remembers about its marks and neighbours. The box test runs a table of pairs in both directions.
 * The room tests change one thing at a time and ask the room again, so that ownership of the marks
 * and the weak links between rooms become visible.
 */
#include "levelgen/AABB.h"
#include "levelgen/DataTables.h"
#include "levelgen/Room.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using levelgen::AABB;
using levelgen::Room;
using levelgen::RoomType;

TEST(AABBTest, OnlyOverlapWithPositiveExtentOnBothAxesIntersects) {
    struct Case {
        // Boxes are written as x, y, width and height, with y growing downwards. The crossing bars
        // share x from 1 to 2 and y from 0 to 1, although neither holds a corner of the other.
        AABB a;
        AABB b;
        bool intersects;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {1, 0, 1, 1}, false, "sharing the right edge"},
        {{1, 0, 1, 1}, {0, 0, 1, 1}, false, "sharing the left edge"},
        {{0, 0, 1, 1}, {0, 1, 1, 1}, false, "sharing the bottom edge"},
        {{0, 0, 1, 1}, {0, -1, 1, 1}, false, "sharing the top edge"},
        {{0, 0, 1, 1}, {1, 1, 1, 1}, false, "sharing a corner"},
        {{0, 0, 1, 1}, {-1, -1, 1, 1}, false, "sharing the opposite corner"},
        {{0, 0, 2, 2}, {1, 1, 2, 2}, true, "overlapping corners"},
        {{0, 0, 2, 2}, {0.5, 0.5, 1, 1}, true, "one inside the other"},
        {{-7.5, -7.5, 1, 1}, {-7.5, -7.5, 1, 1}, true, "the same box"},
        {{0, 0, 4, 1}, {1, -2, 1, 5}, true, "crossing bars"},
        {{0, 0, 1, 1}, {3, 0, 1, 1}, false, "apart on x"},
        {{0, 0, 1, 1}, {0.5, 2, 1, 1}, false, "overlapping on x only"},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, false, "empty boxes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.intersects) << c.what;
        // The answer must not depend on which box is asked.
        EXPECT_EQ(c.b.Intersects(c.a), c.intersects) << c.what << ", turned round";
    }
}

std::shared_ptr<Room> MakeRoom(int x, int y) {
    return std::make_shared<Room>(Room{x, y, RoomType::Normal, false, false});
}

TEST(RoomTest, MarkingTwiceKeepsTheSecondRecordAndLeavesTheTableAlone) {
    auto room = MakeRoom(1, 1);
    EXPECT_FALSE(room->IsMarkedToSpawnWeapon());
    EXPECT_FALSE(room->IsMarkedToSpawnPotion());

    room->MarkToSpawnWeapon(std::make_unique<levelgen::WeaponStats>(levelgen::weaponOptions.at(1)));
    // The second mark replaces the first, so the name checked below is that of weapon 5.
    room->MarkToSpawnWeapon(std::make_unique<levelgen::WeaponStats>(levelgen::weaponOptions.at(5)));
    EXPECT_TRUE(room->IsMarkedToSpawnWeapon());
    EXPECT_EQ(room->weaponToSpawn->name, "Bow");
    EXPECT_FALSE(room->IsMarkedToSpawnPotion());

    room->MarkToSpawnPotion(std::make_unique<levelgen::PotionStats>(levelgen::potionOptions.at(2)));
    EXPECT_TRUE(room->IsMarkedToSpawnPotion());
    // The room owns a copy of the table's record. Changing it must not reach the shared table,
    // from which other rooms are marked.
    room->potionToSpawn->name = "changed";
    EXPECT_EQ(levelgen::potionOptions.at(2).name, "Attack damage potion");
}

TEST(RoomTest, VisitedNeighboursCountOnlyWhileTheyExist) {
    auto room = MakeRoom(2, 2);
    EXPECT_FALSE(room->HasVisitedNeighbours());

    auto north = MakeRoom(2, 1);
    auto west = MakeRoom(1, 2);
    room->north = north;
    room->west = west;
    EXPECT_FALSE(room->HasVisitedNeighbours());

    west->visited = true;
    EXPECT_TRUE(room->HasVisitedNeighbours());

    // Drops the only owning handle. The room's link is weak and expires with it, so the visited
    // room no longer counts.
    west.reset();
    EXPECT_FALSE(room->HasVisitedNeighbours());

    auto south = MakeRoom(2, 3);
    south->visited = true;
    room->south = south;
    EXPECT_TRUE(room->HasVisitedNeighbours());
}

} // namespace
