/*
 * Handles a room's pending weapon and potion, its visited neighbours and its cleared state.
 */
#include "levelgen/Room.h"

#include "events/Events.h"

#include "quorl/Engine.h"
#include "quorl/EventBus.h"

#include <utility>

namespace levelgen {

// Takes ownership and replaces any earlier record; a null pointer removes the mark.
void Room::MarkToSpawnWeapon(std::unique_ptr<WeaponStats> weapon) { weaponToSpawn = std::move(weapon); }

bool Room::IsMarkedToSpawnWeapon() const { return weaponToSpawn != nullptr; }

void Room::MarkToSpawnPotion(std::unique_ptr<PotionStats> potion) { potionToSpawn = std::move(potion); }

bool Room::IsMarkedToSpawnPotion() const { return potionToSpawn != nullptr; }

bool Room::HasVisitedNeighbours() const {
    for (const std::weak_ptr<Room>* link : {&north, &east, &south, &west}) {
        // Locking gives null for an empty link or a room that is gone, so both count as not
        // visited.
        const std::shared_ptr<Room> neighbour = link->lock();
        if (neighbour && neighbour->visited) {
            return true;
        }
    }
    return false;
}

void Room::IsCleared(bool value) {
    // Stored before the event goes out, so handlers already see the new value. Each call with true
    // sends the event again.
    cleared = value;
    if (!value) {
        return;
    }
    // Without an initialised engine there is no bus, and so nobody to tell.
    const std::unique_ptr<quorl::EventBus>& bus = quorl::Engine::Instance().EventBus();
    if (bus) {
        bus->Dispatch(events::RoomClearedEvent{});
    }
}

} // namespace levelgen
