/*
 * Checks the floor layouts that LevelGenerator produces, first as rules that must hold for any
 * seed and then as exact floors for known seeds. Most tests generate a floor and pass it to
 * ExpectSoundFloor, which checks the grid bounds, the tree shape, the links between rooms and the
 * choice of boss room. The others cover repeatability, sizes too small for a normal floor, Reset,
 * log messages and the restart after a layout gets stuck. Layouts draw on the global rand state,
 * so some tests also check where its sequence stands afterwards.
 */
#include "LogCapture.h"

#include "levelgen/LevelGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

using levelgen::LevelData;
using levelgen::LevelGenerator;
using levelgen::Room;
using levelgen::RoomType;
using Cell = std::pair<int, int>;

// Keeps the order in which the rooms were added, so comparing two of these lists compares the
// course of growth and not just the final shape.
std::vector<Cell> CellsOf(const LevelData& level) {
    std::vector<Cell> cells;
    for (const auto& room : level.rooms) {
        cells.emplace_back(room->x, room->y);
    }
    return cells;
}

// True for cells sharing a side. Diagonal cells differ by 2 in total and a cell differs from
// itself by 0, so neither counts.
bool Adjacent(const Room& a, const Room& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

// The room at (x, y), or null.
std::shared_ptr<Room> RoomAt(const LevelData& level, int x, int y) {
    for (const auto& room : level.rooms) {
        if (room->x == x && room->y == y) {
            return room;
        }
    }
    return nullptr;
}

// Steps along the grid, ignoring whether rooms fill the cells between, so this is not the length
// of a walk through the doors.
int Distance(const Room& a, const Room& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// Every property a laid-out floor must have, whatever its seed.
void ExpectSoundFloor(const LevelData& level, int size, std::size_t roomCount) {
    // Fatal because the code below takes the first room, which an empty floor does not have.
    ASSERT_EQ(level.rooms.size(), roomCount);
    ASSERT_EQ(level.levelSize, size);

    const auto& start = level.rooms.front();
    EXPECT_EQ(level.startRoom, start);
    EXPECT_EQ(level.currentRoom, start);
    // Integer division: size 5 puts the start at (2, 2) and size 4 also at (2, 2), which is off
    // centre.
    EXPECT_EQ(start->x, size / 2);
    EXPECT_EQ(start->y, size / 2);
    EXPECT_EQ(start->type, RoomType::Start);

    std::set<Cell> cells;
    int adjacentPairs = 0;
    for (std::size_t i = 0; i < level.rooms.size(); ++i) {
        const Room& room = *level.rooms[i];
        EXPECT_GE(room.x, 0);
        EXPECT_GE(room.y, 0);
        EXPECT_LT(room.x, size);
        EXPECT_LT(room.y, size);
        // insert reports false when the cell is already in the set, which reveals two rooms on one
        // cell.
        EXPECT_TRUE(cells.insert({room.x, room.y}).second) << "two rooms on (" << room.x << "," << room.y << ")";
        // Only the start room, at index 0, begins as cleared and visited.
        EXPECT_EQ(room.cleared, i == 0);
        EXPECT_EQ(room.visited, i == 0);

        // Each room joined exactly one earlier room when it was added: the floor is a tree.
        int earlierNeighbours = 0;
        for (std::size_t j = 0; j < i; ++j) {
            // Looking only at earlier rooms counts each neighbouring pair once, at the later of
            // its two rooms.
            earlierNeighbours += Adjacent(room, *level.rooms[j]) ? 1 : 0;
        }
        if (i > 0) {
            EXPECT_EQ(earlierNeighbours, 1) << "room " << i;
        }
        adjacentPairs += earlierNeighbours;

        // Links are exactly the grid neighbours, which makes them symmetric.
        EXPECT_EQ(room.north.lock(), RoomAt(level, room.x, room.y - 1));
        // RoomAt gives null both for an empty cell and for one off the grid, so a room at the edge
        // must have an empty link there.
        EXPECT_EQ(room.east.lock(), RoomAt(level, room.x + 1, room.y));
        EXPECT_EQ(room.south.lock(), RoomAt(level, room.x, room.y + 1));
        EXPECT_EQ(room.west.lock(), RoomAt(level, room.x - 1, room.y));
    }
    // A tree of n rooms has n - 1 joins, so 11 rooms give 10. One more pair would close a loop.
    EXPECT_EQ(adjacentPairs, static_cast<int>(roomCount) - 1);

    // The boss room is strictly the farthest, ties going to the earliest room.
    ASSERT_TRUE(level.bossRoom);
    EXPECT_EQ(level.bossRoom->type, RoomType::Boss);
    const int bossDistance = Distance(*start, *level.bossRoom);
    bool bossSeen = false;
    for (const auto& room : level.rooms) {
        if (room == level.bossRoom) {
            bossSeen = true;
            continue;
        }
        EXPECT_NE(room->type, RoomType::Boss);
        // Rooms after the boss room may tie with it, rooms before it may not. Together the two
        // branches show that it is the first room at the greatest distance.
        if (bossSeen) {
            EXPECT_LE(Distance(*start, *room), bossDistance);
        } else {
            EXPECT_LT(Distance(*start, *room), bossDistance);
        }
    }
    EXPECT_TRUE(bossSeen);
}

LevelData Floor(int size, int seed) { return LevelGenerator(size, 1, seed).Generate(); }

TEST(LevelGeneratorTest, EveryFloorOverThousandsOfSeedsIsAnElevenRoomTree) {
    // Holds the generator's log output for the length of the test, which would otherwise bring at
    // least one message per floor.
    testsupport::LogCapture quiet;
    for (int seed = 0; seed < 3000; ++seed) {
        SCOPED_TRACE(seed);
        const LevelData level = Floor(5, seed);
        ExpectSoundFloor(level, 5, 11);
        EXPECT_EQ(level.seed, seed);
        // Only four cells lie one step from the start. With 10 further rooms, some must be at
        // least two steps away, and the boss room is the farthest.
        EXPECT_GE(Distance(*level.startRoom, *level.bossRoom), 2);
        // Stops at the first bad seed, so one mistake does not repeat its failures for thousands
        // of floors.
        if (testing::Test::HasFailure()) {
            break;
        }
    }
}

TEST(LevelGeneratorTest, SmallerAndLargerGridsGrowTheirShareOfRooms) {
    testsupport::LogCapture quiet;
    // The counts are int(size * size / 2.5) plus the start room: 9 / 2.5 = 3.6 gives 3 + 1 = 4,
    // and 49 / 2.5 = 19.6 gives 19 + 1 = 20.
    const std::pair<int, std::size_t> sizes[] = {{3, 4}, {4, 7}, {6, 15}, {7, 20}};
    for (const auto& [size, rooms] : sizes) {
        for (int seed = 0; seed < 300; ++seed) {
            SCOPED_TRACE(testing::Message() << "size " << size << " seed " << seed);
            ExpectSoundFloor(Floor(size, seed), size, rooms);
        }
    }
}

// Expected floors worked out separately from the C library's srand/rand: the rooms in the order
// they are added, the boss room, and the next rand() after the layout (which play continues from).
struct KnownFloor {
    int size;
    int seed;
    std::vector<Cell> cells;
    // Index into cells. For seed 1 it is 8, the cell (3, 0), three steps from (2, 2). The cells
    // (0, 1) and (0, 3) are as far but were added later.
    std::size_t bossIndex;
    int nextRand;
};

TEST(LevelGeneratorTest, LayoutFollowsTheRandDrawsOfItsSeed) {
    const KnownFloor floors[] = {
        {5, 1, {{2, 2}, {2, 1}, {2, 3}, {1, 2}, {3, 2}, {2, 0}, {2, 4}, {0, 2}, {3, 0}, {0, 1}, {0, 3}}, 8, 468703135},
        {5, 2, {{2, 2}, {3, 2}, {1, 2}, {2, 1}, {4, 2}, {3, 3}, {0, 2}, {1, 3}, {3, 4}, {0, 1}, {2, 0}}, 8, 1385108013},
        {5, 12345, {{2, 2}, {2, 1}, {3, 2}, {2, 3}, {1, 2}, {2, 0}, {2, 4}, {0, 2}, {3, 0}, {1, 0}, {1, 4}}, 8, 1891602243},
        {3, 7, {{1, 1}, {1, 0}, {2, 1}, {1, 2}}, 1, 461085871},
    };
    testsupport::LogCapture quiet;
    for (const KnownFloor& known : floors) {
        SCOPED_TRACE(known.seed);
        const LevelData level = Floor(known.size, known.seed);
        EXPECT_EQ(CellsOf(level), known.cells);
        EXPECT_EQ(level.bossRoom, level.rooms.at(known.bossIndex));
        // Has to come straight after the layout, with no other draw or seeding in between. One
        // draw more or fewer in the generator changes this value even if the rooms stay the same.
        EXPECT_EQ(std::rand(), known.nextRand);
    }
}

TEST(LevelGeneratorTest, SameSeedGivesTheSameFloor) {
    testsupport::LogCapture quiet;
    // Includes zero and a negative seed, which the level must report back unchanged.
    for (int seed : {0, 99, 424242, -17}) {
        const LevelData first = LevelGenerator(5, 3, seed).Generate();
        const LevelData second = LevelGenerator(5, 3, seed).Generate();
        EXPECT_EQ(CellsOf(first), CellsOf(second));
        EXPECT_EQ(first.bossRoom->x, second.bossRoom->x);
        EXPECT_EQ(first.bossRoom->y, second.bossRoom->y);
        EXPECT_EQ(first.difficulty, 3);
        EXPECT_EQ(first.seed, seed);
    }
}

TEST(LevelGeneratorTest, GenerateLogsSeedAndDifficulty) {
    testsupport::LogCapture log;
    LevelGenerator(5, 4, 2024).Generate();
    EXPECT_EQ(log.Count("Generating level with seed: 2024 and difficulty: 4"), 1);
}

TEST(LevelGeneratorTest, SizeBelowThreeWarnsOnceAndBehavesAsThree) {
    for (int size : {2, 0, -4}) {
        // Declared before the generator, so a warning given during construction is captured as
        // well.
        testsupport::LogCapture log;
        LevelGenerator small(size, 1, 55);
        const LevelData level = small.Generate();
        EXPECT_EQ(log.Count("LevelGenerator: levelSize should be greater or equal than 3! Using 3 as fallback."), 1);
        ExpectSoundFloor(level, 3, 4);
        // The fallback must give the very floor that size 3 gives for this seed, not merely one
        // with the same number of rooms.
        EXPECT_EQ(CellsOf(level), CellsOf(Floor(3, 55)));
    }
    testsupport::LogCapture log;
    Floor(3, 55);
    // Size 3 is the smallest accepted size and must not warn.
    EXPECT_EQ(log.Count("levelSize should be greater"), 0);
}

TEST(LevelGeneratorTest, ResetStartsAFreshFloor) {
    testsupport::LogCapture quiet;
    LevelGenerator generator(5, 1, 8);
    // Fills the generator with a floor first, so that rooms left over after Reset would show up in
    // the count or the cells below.
    generator.Generate();
    generator.Reset(4, 2, 31);
    const LevelData level = generator.Generate();
    ExpectSoundFloor(level, 4, 7);
    EXPECT_EQ(level.difficulty, 2);
    EXPECT_EQ(CellsOf(level), CellsOf(Floor(4, 31)));
}

// Reset checks no size, so a floor too small for a boss room, or for any room, must still end.
TEST(LevelGeneratorTest, ResetToATinySizeLaysOutWhatFitsAndLogsTheRest) {
    struct Case {
        int size;
        std::size_t rooms;
        const char* error; // logged once; nullptr: no error at all
    };
    // Size -3 shows why the size itself must be checked: its square is positive, and int(9 / 2.5)
    // would still ask for 3 new rooms.
    const Case cases[] = {
        // int(2 * 2 / 2.5) = 1 new room next to the start room (1, 1).
        {2, 2, nullptr},
        // No new room, so nothing lies away from the start room (0, 0).
        {1, 1, "LevelGenerator: no room lies away from the start room, the floor has no boss room"},
        {0, 0, "LevelGenerator: levelSize 0 leaves no cell for the start room, laying out no rooms"},
        {-3, 0, "LevelGenerator: levelSize -3 leaves no cell for the start room, laying out no rooms"},
    };
    for (const Case& c : cases) {
        for (int seed : {0, 31, 73409}) {
            SCOPED_TRACE(testing::Message() << "size " << c.size << " seed " << seed);
            LevelGenerator generator(5, 1, 8);
            testsupport::LogCapture log;
            // The capture is already active, so the error count below covers this ordinary floor
            // too, which must log none.
            generator.Generate();
            generator.Reset(c.size, 2, seed);
            const LevelData level = generator.Generate();

            EXPECT_EQ(level.levelSize, c.size);
            EXPECT_EQ(level.seed, seed);
            EXPECT_EQ(log.Count("levelSize should be greater"), 0);
            // Counts all errors, while the check below looks for the exact text. Together they
            // rule out a second, different error.
            EXPECT_EQ(log.Count("ERROR"), c.error ? 1 : 0);
            if (c.error) {
                EXPECT_EQ(log.Count(c.error), 1);
            }
            ASSERT_EQ(level.rooms.size(), c.rooms);
            // ExpectSoundFloor requires a boss room, which needs a second room, so smaller floors
            // are checked by hand in the other branches.
            if (c.rooms >= 2) {
                ExpectSoundFloor(level, c.size, c.rooms);
            } else if (c.rooms == 1) {
                const auto& start = level.rooms.front();
                EXPECT_EQ(level.startRoom, start);
                EXPECT_EQ(level.currentRoom, start);
                EXPECT_EQ(start->type, RoomType::Start);
                EXPECT_EQ(start->x, 0);
                EXPECT_EQ(start->y, 0);
                // A lone room has no neighbours, so each of its links must be empty.
                EXPECT_FALSE(start->north.lock() || start->east.lock() || start->south.lock() || start->west.lock());
                EXPECT_FALSE(level.bossRoom);
            } else {
                // With no rooms at all, the pointers stay null and code using such a level has to
                // test them first.
                EXPECT_FALSE(level.startRoom);
                EXPECT_FALSE(level.currentRoom);
                EXPECT_FALSE(level.bossRoom);
            }
        }
    }
}

// With the GNU C library's rand, seed 73409 grows into a staircase from which no room can be
// added; the floor is then laid out from the next seed.
TEST(LevelGeneratorTest, StuckLayoutStartsOverFromTheNextSeed) {
    testsupport::LogCapture log;
    const LevelData level = LevelGenerator(5, 1, 73409).Generate();
    EXPECT_EQ(log.Count("LevelGenerator: layout of seed 73409 cannot grow any further, laying the floor out "
                        "again with seed 73410"),
              1);
    ExpectSoundFloor(level, 5, 11);
    // The level reports the seed that produced it, not the one asked for, so passing this value on
    // reproduces the floor directly.
    EXPECT_EQ(level.seed, 73410);
    // Saved before the next call to Floor, which seeds rand again and would lose the position left
    // by the restarted layout.
    const int nextRand = std::rand();
    // Nothing of the abandoned attempt may remain: the result equals a floor generated from the
    // second seed alone.
    EXPECT_EQ(CellsOf(level), CellsOf(Floor(5, 73410)));
    EXPECT_EQ(nextRand, 614729043);
}

} // namespace
