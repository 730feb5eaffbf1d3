/*
 * Checks the table of doors against generated floors and against the player's collider. The first
 * test follows each door's link to a neighbouring room and compares the step on the grid with the
 * side of the room the door stands on. The second finds the door facing each door and measures
 * whether a player placed at the entry point is clear of that facing door's trigger yet within the
 * walls.
 */
#include "GameFixture.h"

#include "levelgen/Doors.h"
#include "levelgen/RoomGeometry.h"

#include "quorl/CircleCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using levelgen::Door;
using levelgen::DOORS;

class DoorsTest : public testsupport::GameFixture {};

// Subtracting the two comparisons gives -1, 0 or 1, the same values as a step between neighbouring
// grid cells.
int Sign(double value) { return (value > 0.0) - (value < 0.0); }

double Dot(const quorl::Point& a, const quorl::Point& b) { return a.x * b.x + a.y * b.y; }

// How far the circle's edge stays outside the door's trigger square; negative when they overlap.
double Clearance(const quorl::Point& centre, double radius, const Door& door) {
    const double half = levelgen::DOOR_TRIGGER_SIZE / 2;
    const quorl::Point box = door.place + door.colliderOffset;
    // The distance past the square's edge along one axis, or 0 when the centre lies within its
    // span. A centre 3 past in x and 4 past in y is 5 away, so a radius of 6 gives -1, an overlap.
    const double dx = std::max(std::abs(centre.x - box.x) - half, 0.0);
    const double dy = std::max(std::abs(centre.y - box.y) - half, 0.0);
    const double outside = std::sqrt(dx * dx + dy * dy);
    return outside > 0.0 ? outside - radius : -radius;
}

TEST_F(DoorsTest, FourDoorsOfTheirOwnEachOnTheSideOfTheRoomItLeadsTo) {
    for (std::size_t i = 0; i < DOORS.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a door with itself.
        for (std::size_t j = i + 1; j < DOORS.size(); ++j) {
            EXPECT_NE(std::string(DOORS[i].name), DOORS[j].name);
            EXPECT_NE(DOORS[i].neighbour, DOORS[j].neighbour) << DOORS[i].name << " " << DOORS[j].name;
        }
    }

    // The generator's links: a door stands on the side of the grid where its neighbour lies.
    for (const int seed : {1, 7, 20261219}) {
        for (const auto& room : MakeFloor(seed).rooms) {
            for (const Door& door : DOORS) {
                // The door holds a pointer to one of the room's link members, so the same loop
                // serves every direction. A link without a room locks to null and is skipped.
                const auto neighbour = ((*room).*door.neighbour).lock();
                if (!neighbour) {
                    continue;
                }
                SCOPED_TRACE(std::string(door.name) + " of room " + std::to_string(room->x) + "," +
                             std::to_string(room->y) + ", seed " + std::to_string(seed));
                EXPECT_EQ(neighbour->x - room->x, Sign(door.place.x));
                EXPECT_EQ(neighbour->y - room->y, Sign(door.place.y));
            }
        }
    }
}

// The player comes out just inside the door back, with his feet off its trigger so that he is not
// sent back at once, and inside the walls.
TEST_F(DoorsTest, TheEntryIsJustInsideTheDoorBackAndClearOfIt) {
    const auto feet = MakePlayer()->GetComponent<quorl::CircleCollider>();
    ASSERT_TRUE(feet);
    // The circle need not sit at the player's origin, so its offset is added to the entry point
    // before measuring.
    const quorl::Point feetOffset{feet->OffsetX(), feet->OffsetY()};
    const double inside = levelgen::ROOM_TILES / 2 * levelgen::TILE_SIZE;
    for (const Door& door : DOORS) {
        SCOPED_TRACE(door.name);
        // Only doors on opposite sides give a negative product; doors on adjoining walls give 0.
        // The count below confirms that exactly one door matches, so the search result does not
        // depend on table order.
        const auto back = std::find_if(DOORS.begin(), DOORS.end(),
                                       [&door](const Door& other) { return Dot(other.place, door.place) < 0.0; });
        ASSERT_NE(back, DOORS.end());
        EXPECT_EQ(std::count_if(DOORS.begin(), DOORS.end(),
                                [&door](const Door& other) { return Dot(other.place, door.place) < 0.0; }),
                  1);
        const quorl::Point centre = door.entry + feetOffset;
        // A positive product means the entry lies in the half of the room where the door back is.
        EXPECT_GT(Dot(door.entry, back->place), 0.0);
        const double clearance = Clearance(centre, feet->radius, *back);
        EXPECT_GT(clearance, 0.0);
        EXPECT_LT(clearance, 2 * levelgen::TILE_SIZE);
        // The room is centred on the origin, so one absolute comparison covers both walls of an
        // axis. Adding the radius keeps the whole circle inside, not just its centre.
        EXPECT_LT(std::abs(centre.x) + feet->radius, inside);
        EXPECT_LT(std::abs(centre.y) + feet->radius, inside);
    }
}

} // namespace
