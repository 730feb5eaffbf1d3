/*
 * Checks what RoomPopulator puts into the rooms of a floor: the order of each room's object list,
 * the weapon and potion marks, positions on the tile grid, the theme, traps and crates. Some tests
 * populate whole generated floors over a range of seeds and check limits that must hold for each.
 * Others build a small floor by hand and call single populator steps, so that exact names, counts
 * and positions can be expected. Order in a room's list matters throughout, as several tests find
 * objects by their index.
 */
#include "GameFixture.h"
#include "LogCapture.h"

#include "levelgen/AABB.h"
#include "levelgen/RoomPopulator.h"
#include "scripts/RoomState.h"
#include "ui/Theme.h"

#include "quorl/BoxCollider.h"
#include "quorl/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using levelgen::Room;
using levelgen::RoomType;

class RoomPopulatorTest : public testsupport::GameFixture {};

// Keeps the order of the list, which the tests on the order of objects rely on.
std::vector<std::string> Names(const std::vector<std::shared_ptr<quorl::GameObject>>& objects) {
    std::vector<std::string> names;
    for (const auto& object : objects) {
        names.push_back(object->Name());
    }
    return names;
}

// Searches the room's own list and not the tree below its root, so an object counts only if it was
// entered there.
std::vector<std::shared_ptr<quorl::GameObject>> Tagged(const Room& room, const std::string& tag) {
    std::vector<std::shared_ptr<quorl::GameObject>> found;
    for (const auto& object : room.gameObjects) {
        if (object->Tag() == tag) {
            found.push_back(object);
        }
    }
    return found;
}

TEST_F(RoomPopulatorTest, EveryRoomListStartsWithRootWallsDoorsAndFloorUnderItsRoot) {
    const levelgen::LevelData floor = MakePopulatedFloor(7);
    for (const auto& room : floor.rooms) {
        SCOPED_TRACE(std::to_string(room->x) + "," + std::to_string(room->y));
        const std::vector<std::string> names = Names(room->gameObjects);
        const std::vector<std::string> head{"Room", "Wall", "NorthWall", "EastWall", "SouthWall", "WestWall"};
        // Six fixed entries and at least the floor must exist before the code below steps six
        // places into the list; the assertion stops the test otherwise.
        ASSERT_GE(names.size(), head.size() + 1);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6), head);
        EXPECT_EQ(room->gameObjects.front(), room->roomObject);
        EXPECT_EQ(room->roomObject->Transform().position.x, 640.0);
        EXPECT_EQ(room->roomObject->Transform().position.y, 360.0);

        // Doors in north, east, south, west order, one per neighbour, then the floor.
        std::vector<std::string> expectedDoors;
        // The order of this table is the order in which doors are expected. A side without a
        // neighbour locks to null and adds no door.
        const std::pair<const char*, std::shared_ptr<Room>> sides[] = {{"Door_North", room->north.lock()},
                                                                       {"Door_East", room->east.lock()},
                                                                       {"Door_South", room->south.lock()},
                                                                       {"Door_West", room->west.lock()}};
        for (const auto& [name, neighbour] : sides) {
            if (neighbour) {
                expectedDoors.push_back(name);
            }
        }
        const auto firstDoor = names.begin() + 6;
        const std::vector<std::string> doors(firstDoor, firstDoor + static_cast<std::ptrdiff_t>(expectedDoors.size()));
        EXPECT_EQ(doors, expectedDoors);
        // The floor's index shifts with the doors: with neighbours to the north and south it
        // stands at 6 + 2 = 8.
        EXPECT_EQ(names.at(6 + expectedDoors.size()), "Floor");
        // Starts at 1 because entry 0 is the root itself, which has no place under itself.
        for (std::size_t i = 1; i < room->gameObjects.size(); ++i) {
            const auto& object = room->gameObjects[i];
            // A knight's sword hangs under its knight, everything else under the root.
            const auto parent = object->Parent().lock();
            EXPECT_TRUE(parent == room->roomObject || (parent && parent->Tag() == "Enemy")) << object->Name();
        }
        for (std::size_t i = 0; i < expectedDoors.size(); ++i) {
            const auto& door = room->gameObjects[6 + i];
            // Goes back from the door's name to the room behind it, since it is that room's type,
            // and not this one's, that picks the picture.
            const auto neighbour = [&] {
                for (const auto& [name, linked] : sides) {
                    if (door->Name() == name) {
                        return linked;
                    }
                }
                return std::shared_ptr<Room>();
            }();
            const std::string picture = neighbour->type == RoomType::Boss ? "room/bossdoor-all-closed.png"
                                                                           : "room/door-all-closed.png";
            EXPECT_EQ(door->GetComponent<quorl::Sprite>()->Texture(), ui::theme::ThemedSprite(picture));
            EXPECT_TRUE(door->GetComponent<quorl::BoxCollider>()->IsTrigger());
        }
        // The room's state component sits on the floor object, the entry right after the last
        // door.
        EXPECT_NE(room->gameObjects[6 + expectedDoors.size()]->GetComponent<RoomState>(), nullptr);
    }
}

TEST_F(RoomPopulatorTest, MarksStayOutOfStartAndBossRoomsAndCountsStayInRange) {
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // Both the random source and the floor's own seed are fixed, so a failure can be repeated
        // from the seed in the trace.
        Seed(static_cast<unsigned>(seed));
        const levelgen::LevelData floor = MakePopulatedFloor(seed);
        int weapons = 0;
        int potions = 0;
        for (const auto& room : floor.rooms) {
            if (room == floor.startRoom || room == floor.bossRoom) {
                EXPECT_FALSE(room->IsMarkedToSpawnWeapon());
                EXPECT_FALSE(room->IsMarkedToSpawnPotion());
                EXPECT_TRUE(Tagged(*room, "Enemy").empty());
                EXPECT_TRUE(Tagged(*room, "Potion").empty());
            }
            // Counts rooms and not calls: a room marked twice would still add one. The totals
            // below are therefore numbers of different rooms.
            weapons += room->IsMarkedToSpawnWeapon() ? 1 : 0;
            potions += room->IsMarkedToSpawnPotion() ? 1 : 0;
            if (room->type == RoomType::Normal) {
                EXPECT_LE(Tagged(*room, "Enemy").size(), 5u);
            }
        }
        EXPECT_GE(weapons, 1);
        EXPECT_LE(weapons, 2);
        EXPECT_GE(potions, 2);
        EXPECT_LE(potions, 4);
        // The boss itself carries the tag \"Boss\" and not \"Enemy\", which is why the boss room
        // can pass the check for no enemies above.
        ASSERT_EQ(Tagged(*floor.bossRoom, "Boss").size(), 1u);
    }
}

// A floor usually gets at least two potion rooms, but here a single room may take a mark. The
// populator has to give up on the rest, and a search that kept looking for another room would
// never return.
TEST_F(RoomPopulatorTest, MarkingEndsOnAFloorWithTooFewOrdinaryRooms) {
    levelgen::LevelData floor;
    floor.difficulty = 1;
    auto start = std::make_shared<Room>(Room{2, 2, RoomType::Start, true, true});
    auto boss = std::make_shared<Room>(Room{2, 1, RoomType::Boss, false, false});
    auto only = std::make_shared<Room>(Room{2, 3, RoomType::Normal, false, false});
    floor.rooms = {start, boss, only};
    floor.startRoom = floor.currentRoom = start;
    floor.bossRoom = boss;
    // Declared before the populator, whose constructor already logs, and kept to the end of the
    // test.
    const testsupport::LogDiscard quiet;
    levelgen::RoomPopulator populator(floor);
    populator.MarkWeaponRooms();
    populator.MarkPotionRooms();
    EXPECT_TRUE(only->IsMarkedToSpawnWeapon());
    EXPECT_TRUE(only->IsMarkedToSpawnPotion());
    EXPECT_FALSE(start->IsMarkedToSpawnWeapon());
    EXPECT_FALSE(boss->IsMarkedToSpawnPotion());
}

// Tile boxes of the placed items and enemies, from their pixel positions and table sizes.
TEST_F(RoomPopulatorTest, PlacementsStayInsideOnTheGridAndApart) {
    for (int seed = 1; seed <= 15; ++seed) {
        SCOPED_TRACE(seed);
        Seed(static_cast<unsigned>(seed * 31));
        const levelgen::LevelData floor = MakePopulatedFloor(seed);
        for (const auto& room : floor.rooms) {
            std::vector<levelgen::AABB> boxes;
            for (const auto& object : room->gameObjects) {
                // A weapon is a placed item only when it hangs directly under the root. One that
                // hangs under an enemy moves with its owner and is left out.
                const bool item = object->Tag() == "Potion" || (object->Tag() == "Weapon" &&
                                                               object->Parent().lock() == room->roomObject);
                const bool enemy = object->Tag() == "Enemy";
                const bool decoration = object->Name() == "Cracked floor tile";
                // Cracked tiles go through the position checks too, but they get no box further
                // down, so things may lie on them.
                if (!item && !enemy && !decoration) {
                    continue;
                }
                const quorl::Point p = object->Transform().position;
                // Positions count from the middle of the room. From -256 up to but not including
                // 256 there are 512 pixels, or 16 tiles of 32.
                EXPECT_GE(p.x, -256.0) << object->Name();
                EXPECT_LT(p.x, 256.0) << object->Name();
                EXPECT_GE(p.y, -256.0) << object->Name();
                EXPECT_LT(p.y, 256.0) << object->Name();
                // Half a tile is the finest step allowed. The remainder of a negative multiple is
                // -0.0, which compares equal to 0.0, so no absolute value is needed here.
                EXPECT_EQ(std::fmod(p.x, 16.0), 0.0) << object->Name();
                EXPECT_EQ(std::fmod(p.y, 16.0), 0.0) << object->Name();
                // The absolute value matters in these checks because fmod keeps the sign: -48
                // would leave -16, while 48 leaves the expected 16.
                if (object->Tag() == "Potion") {
                    // A 1 by 1 item sits on a tile's centre.
                    EXPECT_EQ(std::fmod(std::abs(p.x), 32.0), 16.0);
                    EXPECT_EQ(std::fmod(std::abs(p.y), 32.0), 16.0);
                }
                if (!decoration) {
                    // Every item and enemy is one tile wide; potions and slimes are one tile high.
                    const double height = object->Tag() == "Potion" || object->Name() == "Slime" ? 1 : 2;
                    // Pixels become tiles by dividing by 32, so a position of -48 turns into -1.5.
                    boxes.emplace_back(p.x / 32.0, p.y / 32.0, 1, height);
                }
            }
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                // Starting after i compares each pair once and no box with itself. Boxes that
                // merely share an edge do not intersect, so objects on adjoining tiles pass.
                for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                    EXPECT_FALSE(boxes[i].Intersects(boxes[j])) << i << " and " << j;
                }
            }
        }
    }
}

TEST_F(RoomPopulatorTest, SameSeedGivesTheSameLayoutAndEnemyKinds) {
    const auto kinds = [](const levelgen::LevelData& floor) {
        std::vector<std::string> names;
        for (const auto& room : floor.rooms) {
            // The room's coordinates stand between the enemies of one room and the next, so the
            // same enemies spread differently over the rooms would show up as a difference.
            names.push_back(std::to_string(room->x) + "," + std::to_string(room->y));
            for (const auto& enemy : Tagged(*room, "Enemy")) {
                names.push_back(enemy->Name());
            }
        }
        return names;
    };
    Seed(3);
    const auto first = kinds(MakePopulatedFloor(99));
    // Set again so that the second floor starts from the same random state as the first, whatever
    // the first one has drawn.
    Seed(3);
    const auto second = kinds(MakePopulatedFloor(99));
    EXPECT_EQ(first, second);
}

TEST_F(RoomPopulatorTest, ThemeIsDefaultOnFloorOneAndLoggedFromThePopulator) {
    levelgen::LevelGenerator generator(5, 1, 5);
    levelgen::LevelData floor = generator.Generate();
    // Another theme is set first, so finding \"default\" afterwards proves that the populator's
    // constructor chose it.
    GameManager::Instance()->GetThemeManager().SetTheme("cavern");
    const testsupport::LogCapture log;
    const levelgen::RoomPopulator populator(floor);
    EXPECT_EQ(GameManager::Instance()->GetThemeManager().CurrentTheme(), "default");
    // The log line must name the populator's source file as the place it came from.
    EXPECT_EQ(log.Count("src/levelgen/RoomPopulator.cpp"), 1);
    EXPECT_EQ(log.Count("Level will be generated with theme: default"), 1);

    levelgen::LevelGenerator later(5, 2, 5);
    levelgen::LevelData second = later.Generate();
    const levelgen::RoomPopulator next(second);
    // Which theme a later floor gets is left open; it just must not be the default one.
    EXPECT_NE(GameManager::Instance()->GetThemeManager().CurrentTheme(), "default");
    // The theme is held by the shared GameManager, so it is put back for whatever runs next.
    GameManager::Instance()->GetThemeManager().SetTheme("default");
}

TEST_F(RoomPopulatorTest, StartRoomWithAllNeighboursGetsTrapsGapsThenCrates) {
    levelgen::LevelData floor;
    floor.difficulty = 1;
    auto start = std::make_shared<Room>(Room{2, 2, RoomType::Start, true, true});
    std::vector<std::shared_ptr<Room>> around;
    for (int i = 0; i < 4; ++i) {
        // The rooms only need to exist. The start room's links are weak, so this vector is what
        // keeps its neighbours alive.
        around.push_back(std::make_shared<Room>());
    }
    start->north = around[0];
    start->east = around[1];
    start->south = around[2];
    start->west = around[3];
    floor.rooms = {start};
    floor.startRoom = floor.currentRoom = start;
    const testsupport::LogDiscard quiet;
    levelgen::RoomPopulator populator(floor);
    populator.PopulateRoom(start);

    std::vector<std::string> kinds;
    for (const auto& object : start->gameObjects) {
        if (object->Name() == "Spike" || object->Name() == "Pressure plate" || object->Name() == "Gap" ||
            object->Name() == "Crate") {
            // Runs of the same name shrink to one entry. 24 spikes in a row give a single
            // \"Spike\", but a spike placed after a plate would add a second one and fail the
            // comparison.
            if (kinds.empty() || kinds.back() != object->Name()) {
                kinds.push_back(object->Name());
            }
        }
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"Spike", "Pressure plate", "Gap", "Crate"}));
    std::map<std::string, int> counts;
    for (const auto& object : start->gameObjects) {
        ++counts[object->Name()];
    }
    // All four sides are present, so every part of the built-in layout is built: four groups of
    // six spikes, one plate per group, and twelve horizontal plus twelve vertical gap tiles.
    EXPECT_EQ(counts["Spike"], 24);
    EXPECT_EQ(counts["Pressure plate"], 4);
    EXPECT_EQ(counts["Gap"], 24);
    EXPECT_GE(counts["Crate"], 1);
    EXPECT_LE(counts["Crate"], 4);
    EXPECT_EQ(Tagged(*start, "Enemy").size(), 0u);
    EXPECT_EQ(Tagged(*start, "Potion").size(), 0u);
    // Group 3's spikes before the north door, plate 3 near the north-east corner.
    const auto spike = std::find_if(start->gameObjects.begin(), start->gameObjects.end(), [](const auto& object) {
        // The top row of the layout is tile row -8, and its centre lies at (-8 + 0.5) * 32 = -240.
        return object->Name() == "Spike" && object->Transform().position.y == -240.0;
    });
    EXPECT_NE(spike, start->gameObjects.end());
    // Plate 3 is on tile (5, -6), which puts its centre at 5.5 * 32 = 176 across and -5.5 * 32 =
    // -176 down.
    const auto plate = std::find_if(start->gameObjects.begin(), start->gameObjects.end(), [](const auto& object) {
        return object->Name() == "Pressure plate" && object->Transform().position.x == 176.0 &&
               object->Transform().position.y == -176.0;
    });
    EXPECT_NE(plate, start->gameObjects.end());
}

// The expected shares are those of a loop whose bound, one to four, is drawn anew before every
// crate. The first crate always comes; a second follows in 3 of 4 cases, a third in 2 of 4, a
// fourth in 1 of 4. Stopping at two therefore has the chance 3/4 * 1/2 = 3/8, and reaching four
// 3/4 * 1/2 * 1/4 = 3/32.
TEST_F(RoomPopulatorTest, CrateCountsFollowTheRedrawnBound) {
    levelgen::LevelData floor;
    auto start = std::make_shared<Room>(Room{2, 2, RoomType::Start, true, true});
    floor.rooms = {start};
    floor.startRoom = start;
    floor.difficulty = 1;
    const testsupport::LogDiscard quiet;
    levelgen::RoomPopulator populator(floor);
    // SpawnBox is called without PopulateRoom here, so the root is made by hand. It is not put
    // into the list, which then holds nothing but crates.
    start->roomObject = quorl::GameObject::Create<quorl::GameObject>("Room", "Room", 0);
    std::map<int, int> histogram;
    constexpr int RUNS = 4000;
    for (int run = 0; run < RUNS; ++run) {
        // Emptied before every run, so that the size of the list is the number of crates of this
        // run alone.
        start->gameObjects.clear();
        populator.SpawnBox(start);
        const int crates = static_cast<int>(start->gameObjects.size());
        ++histogram[crates];
        // Crates stand side by side from the middle to the right, one tile apart: the fourth one
        // is at x = 96.
        for (int i = 0; i < crates; ++i) {
            const quorl::Point position = start->gameObjects[static_cast<std::size_t>(i)]->Transform().position;
            EXPECT_EQ(position.x, i * 32.0);
            EXPECT_EQ(position.y, -96.0);
        }
    }
    // 1/4, 3/8, 9/32 and 3/32.
    const std::map<int, double> expected{{1, 0.25}, {2, 0.375}, {3, 0.28125}, {4, 0.09375}};
    // Over 4000 runs the largest standard deviation of a share is about 0.008, so a tolerance of
    // 0.03 leaves room for chance while still telling the shares apart from an even 1/4 each.
    for (const auto& [crates, share] : expected) {
        EXPECT_NEAR(histogram[crates] / static_cast<double>(RUNS), share, 0.03) << crates;
    }
    // The lookups above have added every expected key, so this fails only when some other count,
    // such as 0 or 5, has turned up.
    EXPECT_EQ(histogram.size(), 4u);
}

} // namespace
