#pragma once

#include "levelgen/LevelData.h"

#include <memory>
#include <utility>
#include <vector>

namespace levelgen {

// Lays out one floor: a tree of rooms grown at random (srand/rand) from the start room in the
// grid's centre, neighbours linked both ways, the room farthest from the start made the boss room.
class LevelGenerator {
public:
    // Seeded with the current time.
    LevelGenerator(int levelSize, int difficulty);
    // A size below 3 is raised to 3 with a warning.
    LevelGenerator(int levelSize, int difficulty, int seed);

    void Reset(int levelSize, int difficulty, int seed);
    void Reset(int levelSize, int difficulty);

    // Lays the floor out; returns a copy sharing the same rooms.
    LevelData Generate();

private:
    // Start room, growth (laid out again from the next seed when it gets stuck), links, boss room.
    // A size below 1 has no cell for the start room and lays out nothing.
    void layOut();
    void addStartRoom();
    // Grows the tree by n rooms; false when the layout got stuck with no cell left to grow into.
    bool addNewRooms(int n);
    void linkRooms();
    // Leaves the boss room empty when no room lies away from the start.
    void markBossRoom();

    std::shared_ptr<Room> find(int x, int y) const;
    int neighbourCount(int x, int y) const;
    bool insideGrid(int x, int y) const;
    // Whether some free cell touches exactly one room, i.e. the tree can still grow.
    bool canGrow() const;
    void dropRooms();

    std::vector<std::pair<int, int>> directions;
    LevelData levelData;
};

} // namespace levelgen
