/*
 * Draws a floor on a square grid from `srand` and `rand`. Generate logs the seed, grows rooms
 * outwards from the centre, then links neighbours and picks the boss room; growth that gets stuck
 * is thrown away and begun again with the next seed. The steps share `levelData`, where `find`
 * searches the room list cell by cell, so the list is the only record of which cells are taken.
 * Generate appends to that list, and Reset empties it before another floor is drawn.
 */
#include "levelgen/LevelGenerator.h"

#include "quorl/Debug.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace levelgen {

namespace {

constexpr int MIN_LEVEL_SIZE = 3;

int CurrentTimeSeed() { return static_cast<int>(std::time(nullptr)); }

// The seed after `seed`, wrapping around past the largest int.
int NextSeed(int seed) { return static_cast<int>(static_cast<std::uint32_t>(seed) + 1U); }

} // namespace

LevelGenerator::LevelGenerator(int levelSize, int difficulty)
    : LevelGenerator(levelSize, difficulty, CurrentTimeSeed()) {}

// The directions run north, east, south, west. Their order decides which free cell draws from
// `rand` first, so changing it changes the layout a seed gives.
LevelGenerator::LevelGenerator(int levelSize, int difficulty, int seed)
    : directions{{0, -1}, {1, 0}, {0, 1}, {-1, 0}} {
    if (levelSize < MIN_LEVEL_SIZE) {
        QUORL_LOG_WARNING("LevelGenerator: levelSize should be greater or equal than 3! Using 3 as fallback.");
        levelSize = MIN_LEVEL_SIZE;
    }
    levelData.levelSize = levelSize;
    levelData.difficulty = difficulty;
    levelData.seed = seed;
}

// Stores the size as given, without the constructor's minimum. Floors returned earlier keep their
// rooms, because only this object's pointers are dropped.
void LevelGenerator::Reset(int levelSize, int difficulty, int seed) {
    levelData.levelSize = levelSize;
    levelData.difficulty = difficulty;
    levelData.seed = seed;
    dropRooms();
}

void LevelGenerator::Reset(int levelSize, int difficulty) { Reset(levelSize, difficulty, CurrentTimeSeed()); }

LevelData LevelGenerator::Generate() {
    layOut();
    return levelData;
}

void LevelGenerator::layOut() {
    QUORL_LOG("Generating level with seed: " + std::to_string(levelData.seed) +
              " and difficulty: " + std::to_string(levelData.difficulty));
    // Reset takes any size; without a single cell the start room would lie off the grid.
    if (levelData.levelSize < 1) {
        QUORL_LOG_ERROR("LevelGenerator: levelSize " + std::to_string(levelData.levelSize) +
                        " leaves no cell for the start room, laying out no rooms");
        return;
    }
    // The fraction is cut off: size 3 gives 9 / 2.5 = 3.6, so 3 new rooms and 4 with the start
    // room. Size 1 gives 0 and leaves the start room alone.
    const int newRooms = static_cast<int>(levelData.levelSize * levelData.levelSize / 2.5);
    while (true) {
        // Seeding again on each attempt makes the layout depend on the stored seed and the size,
        // not on draws made before.
        std::srand(static_cast<unsigned>(levelData.seed));
        addStartRoom();
        if (addNewRooms(newRooms)) {
            break;
        }
        // A few layouts leave no cell with a single neighbour before all rooms are placed.
        const int stuckSeed = levelData.seed;
        // The new seed replaces the old one in `levelData`, so the returned floor names the seed
        // that its layout came from.
        levelData.seed = NextSeed(stuckSeed);
        QUORL_LOG_WARNING("LevelGenerator: layout of seed " + std::to_string(stuckSeed) +
                          " cannot grow any further, laying the floor out again with seed " +
                          std::to_string(levelData.seed));
        dropRooms();
    }
    // Links and the boss room wait for a finished layout, since a failed attempt discards its
    // rooms.
    linkRooms();
    markBossRoom();
}

void LevelGenerator::addStartRoom() {
    // Integer division: size 3 starts at (1,1), and size 4 at (2,2), just past the middle.
    const int centre = levelData.levelSize / 2;
    auto start = std::make_shared<Room>(Room{centre, centre, RoomType::Start, true, true});
    levelData.startRoom = start;
    levelData.currentRoom = start;
    levelData.rooms.push_back(start);
}

bool LevelGenerator::addNewRooms(int n) {
    if (n <= 0) {
        return true;
    }
    while (n != 0) {
        // Without this check a layout with no cell left to take would repeat passes forever. A
        // pass that adds nothing through unlucky draws is harmless and is simply followed by
        // another.
        if (!canGrow()) {
            return false;
        }
        // Rooms added during a pass are only expanded by the next one.
        const std::size_t count = levelData.rooms.size();
        for (std::size_t index = 0; index < count && n != 0; ++index) {
            const int roomX = levelData.rooms[index]->x;
            const int roomY = levelData.rooms[index]->y;
            for (const auto& [dx, dy] : directions) {
                if (n == 0) {
                    break;
                }
                const int x = roomX + dx;
                const int y = roomY + dy;
                if (!insideGrid(x, y) || find(x, y)) {
                    continue;
                }
                // The count comes before the draw, and only free cells inside the grid draw.
                const int neighbours = neighbourCount(x, y);
                // The draw is 0 or 1, and the cell has at least one neighbour, the room being
                // expanded. With one neighbour it is taken on a 1 and skipped on a 0; with two or
                // more it is always skipped. Each new room thus touches exactly one earlier room,
                // which keeps the floor a tree.
                if (neighbours > std::rand() % 2) {
                    continue;
                }
                --n;
                levelData.rooms.push_back(std::make_shared<Room>(Room{x, y, RoomType::Normal, false, false}));
            }
        }
    }
    return true;
}

void LevelGenerator::linkRooms() {
    for (const std::shared_ptr<Room>& room : levelData.rooms) {
        // A taken cell gives a link; a free cell or one off the grid gives null, which leaves the
        // link empty.
        room->north = find(room->x, room->y - 1);
        room->east = find(room->x + 1, room->y);
        room->south = find(room->x, room->y + 1);
        room->west = find(room->x - 1, room->y);
    }
}

void LevelGenerator::markBossRoom() {
    const Room& start = *levelData.startRoom;
    int bestDistance = 0;
    std::shared_ptr<Room> best;
    for (const std::shared_ptr<Room>& room : levelData.rooms) {
        const int distance = std::abs(start.x - room->x) + std::abs(start.y - room->y);
        // Distance is counted in grid steps: from (1,1), a room at (0,0) is 2 away and one at
        // (1,0) is 1 away. The strict comparison lets the earliest added room win a tie and keeps
        // out the start room, whose distance is 0.
        if (distance > bestDistance) {
            bestDistance = distance;
            best = room;
        }
    }
    if (!best) {
        QUORL_LOG_ERROR("LevelGenerator: no room lies away from the start room, the floor has no boss room");
        return;
    }
    best->type = RoomType::Boss;
    levelData.bossRoom = best;
}

std::shared_ptr<Room> LevelGenerator::find(int x, int y) const {
    for (const std::shared_ptr<Room>& room : levelData.rooms) {
        if (room->x == x && room->y == y) {
            return room;
        }
    }
    return nullptr;
}

int LevelGenerator::neighbourCount(int x, int y) const {
    int count = 0;
    for (const auto& [dx, dy] : directions) {
        if (find(x + dx, y + dy)) {
            ++count;
        }
    }
    return count;
}

bool LevelGenerator::insideGrid(int x, int y) const {
    return x >= 0 && y >= 0 && x < levelData.levelSize && y < levelData.levelSize;
}

bool LevelGenerator::canGrow() const {
    for (int y = 0; y < levelData.levelSize; ++y) {
        for (int x = 0; x < levelData.levelSize; ++x) {
            // Uses the same condition as growth: a cell with no neighbour cannot be reached yet,
            // and one with two would close a loop.
            if (!find(x, y) && neighbourCount(x, y) == 1) {
                return true;
            }
        }
    }
    return false;
}

void LevelGenerator::dropRooms() {
    levelData.rooms.clear();
    levelData.startRoom.reset();
    levelData.bossRoom.reset();
    levelData.currentRoom.reset();
}

} // namespace levelgen
