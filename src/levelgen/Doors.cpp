/*
 * Describes the four doors as data; each row points at its Room member, so one loop can treat all
 * sides alike.
 */
#include "levelgen/Doors.h"

namespace levelgen {

// Each entry lies opposite its door: leaving north at y -304 puts the player at y 217.6 in the
// next room, near its south door.
const std::array<Door, 4> DOORS{{
    {"Door_North", &Room::north, {0, -304}, 0, 2, {0, 2}, {-2, -7, 5, 1}, {0.0, 217.6}},
    {"Door_East", &Room::east, {304.5, 0}, 90, 1, {-2, 0}, {7, -2, 1, 5}, {-233.6, -16.0}},
    {"Door_South", &Room::south, {0, 304}, 180, 1, {0, -2}, {-2, 7, 5, 1}, {0.0, -217.6}},
    {"Door_West", &Room::west, {-304, 0}, 270, 1, {2, 0}, {-7, -2, 1, 5}, {233.6, -16.0}},
}};

} // namespace levelgen
