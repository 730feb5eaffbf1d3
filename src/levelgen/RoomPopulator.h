#pragma once

#include "levelgen/AABB.h"
#include "levelgen/LevelData.h"
#include "levelgen/Room.h"
#include "levelgen/TrapLayout.h"
#include "potions/PotionFactory.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace levelgen {

// Turns a laid-out floor into game objects: every room gets a root object at the window's centre
// and, under it, walls, doors, floor, decorations and what the room holds. Nothing goes into a
// scene; the level scene shows a room's list when the room is entered. Also picks the floor's theme.
class RoomPopulator {
public:
    // Floor 1 is drawn in the default theme, every later floor in another theme than the last.
    explicit RoomPopulator(LevelData& levelData);

    void PopulateRooms();
    void MarkWeaponRooms() const;
    void MarkPotionRooms() const;
    void PopulateRoom(std::shared_ptr<Room> room);

    void CreateWalls(std::shared_ptr<Room> room);
    void CreateDoors(std::shared_ptr<Room> room);
    void CreateFloor(std::shared_ptr<Room> room);
    void SpawnPotions(std::shared_ptr<Room> room);
    void SpawnWeapons(std::shared_ptr<Room> room);
    void SpawnEnemies(std::shared_ptr<Room> room);
    // The start room's traps, gaps and crates, from `layout` (the built-in one in play).
    void SpawnSpikeTrapsAndBoxes(std::shared_ptr<Room> room, const std::string& layout = START_ROOM_LAYOUT);
    void SpawnBox(std::shared_ptr<Room> room);

private:
    // Marks fewest .. most ordinary rooms not yet marked with a row of `options`, drawn at random.
    template <typename Stats>
    void MarkRooms(int fewest, int most, bool (Room::*isMarked)() const, void (Room::*mark)(std::unique_ptr<Stats>),
                   const std::vector<Stats>& options, const std::string& kind) const;
    void PlaceDecorations(Room& room, const std::vector<FloorFeature>& table, int count,
                          std::vector<AABB>& decorationBoxes);

    LevelData& levelData;
    std::map<std::shared_ptr<Room>, std::vector<AABB>> occupied;
    potions::PotionFactory potionFactory;
};

} // namespace levelgen
