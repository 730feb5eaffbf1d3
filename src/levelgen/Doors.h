#pragma once

#include "levelgen/AABB.h"
#include "levelgen/Room.h"

#include "quorl/Point.h"

#include <array>
#include <memory>

namespace levelgen {

// One of a room's four doors. Places are pixels from the room's centre, y down.
struct Door {
    const char* name; // of the door's object, which the player's movement looks for
    std::weak_ptr<Room> Room::*neighbour; // the room it leads to; no door without one
    quorl::Point place;
    double turn; // degrees
    int orderInLayer;
    quorl::Point colliderOffset;
    AABB reserved; // tiles before it that items and enemies keep free
    // Where the player stands in the neighbour after going through: just inside its door back.
    quorl::Point entry;
};

// The side of the square trigger the player walks into.
constexpr double DOOR_TRIGGER_SIZE = 96.0;

// North, east, south and west, in the order the room populator makes them.
extern const std::array<Door, 4> DOORS;

} // namespace levelgen
