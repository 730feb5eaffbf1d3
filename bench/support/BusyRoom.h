#pragma once

#include "levelgen/AABB.h"
#include "scenes/LevelScene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// The game's own level scene pushed in the boss room of a seeded floor, kept busy with ten enemies
// and three bombs, the boss and Tamblo too tough to die there. The floor seed lays the floor out
// (and fixes rand from then on); the game seed fixes the game's own generator, which fills the
// rooms, draws their theme and places the enemies: the two seeds give one room, whatever ran
// before.
class BusyRoom {
public:
    static constexpr int ENEMIES = 10;
    static constexpr int BOMBS = 3;
    static constexpr double FRAME_MILLISECONDS = 1000.0 / 144.0;

    BusyRoom(int level, int floorSeed, std::uint32_t gameSeed);

    // Brings the room back to ten enemies and three bombs, entering each as the game enters its own.
    void KeepBusy();
    // `count` game frames of 1/144 s, the room kept busy before each.
    void Run(int count);

    int Count(const std::string& tag) const;
    int LiveBombs() const;

    const std::shared_ptr<LevelScene>& Scene() const { return scene; }
    int Level() const { return level; }

private:
    int level;
    std::shared_ptr<LevelScene> scene;
    // The boxes the enemies were placed in, cleared when no place is left.
    std::vector<levelgen::AABB> usedBoxes;
};

} // namespace bench
