#pragma once

#include "levelgen/Room.h"

#include <memory>
#include <vector>

namespace levelgen {

// One floor. The three single rooms are also elements of `rooms`.
struct LevelData {
    int levelSize = 0;
    int difficulty = 0;
    int seed = 0;                               // what srand was given before the layout was drawn
    std::vector<std::shared_ptr<Room>> rooms{}; // start room first, then in the order they were added
    std::shared_ptr<Room> startRoom{};
    std::shared_ptr<Room> bossRoom{};
    std::shared_ptr<Room> currentRoom{};
};

} // namespace levelgen
