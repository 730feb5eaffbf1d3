#pragma once

#include "levelgen/RoomType.h"
#include "levelgen/Stats.h"

#include "quorl/GameObject.h"

#include <memory>
#include <vector>

namespace levelgen {

// One room on the floor's grid. Made with std::make_shared from brace initialisation of its first
// five fields. Neighbour links are weak so that rooms never keep each other alive; the floor's
// room list owns them. Move-only because of the two records it owns.
struct Room {
    int x = 0;
    int y = 0; // north is y - 1
    RoomType type = RoomType::Normal;
    bool cleared = false;
    bool visited = false;
    std::weak_ptr<Room> north{};
    std::weak_ptr<Room> east{};
    std::weak_ptr<Room> south{};
    std::weak_ptr<Room> west{};
    // What is shown while this is the current room. Gameplay enters and retires objects through
    // levelgen/Play.h.
    std::vector<std::shared_ptr<quorl::GameObject>> gameObjects{};
    std::unique_ptr<WeaponStats> weaponToSpawn{};
    std::unique_ptr<PotionStats> potionToSpawn{};
    std::shared_ptr<quorl::GameObject> roomObject{};

    void MarkToSpawnWeapon(std::unique_ptr<WeaponStats> weapon);
    bool IsMarkedToSpawnWeapon() const;
    void MarkToSpawnPotion(std::unique_ptr<PotionStats> potion);
    bool IsMarkedToSpawnPotion() const;

    // Whether a neighbour that still exists has been visited.
    bool HasVisitedNeighbours() const;

    // A setter despite its name: stores the flag and, when it is true, sends RoomClearedEvent
    // through the engine's event bus before returning.
    void IsCleared(bool value);
};

} // namespace levelgen
