#pragma once

#include "levelgen/Room.h"
#include "levelgen/RoomGeometry.h"

#include "quorl/Point.h"

#include <map>
#include <string>
#include <vector>

namespace levelgen {

// The start room's built-in trap layout: 16 lines of 16 ','-separated cells over the room's inside.
// A cell is "Spike:N", "Pressure:N", "Hgap:N" or "Vgap:N", optionally followed by "?north",
// "?east", "?south" or "?west" to build it only when the room has a neighbour on that side.
extern const char START_ROOM_LAYOUT[];

// One run of gap tiles from its first tile, going right (horizontal) or down (vertical).
struct GapRun {
    quorl::Point start; // tiles from the room's centre
    int length;
};

// What a layout text holds for one room; offsets are in tiles from the room's centre.
struct TrapLayout {
    std::map<int, std::vector<quorl::Point>> spikeGroups; // by group number, cells in reading order
    std::map<int, std::vector<quorl::Point>> plateGroups;
    std::vector<GapRun> horizontalGaps;
    std::vector<GapRun> verticalGaps;

    static constexpr int GRID_SIZE = ROOM_TILES;

    // Reads `text` for `room`: cells tied to a side without a neighbour are skipped, a spike or
    // plate cell whose number is not above 0 and a cell of a known kind beyond the grid are skipped
    // with a warning, and a gap is cut off at the grid's edge so it never runs under the walls. A
    // CRLF line end reads as a line feed.
    static TrapLayout Parse(const std::string& text, const Room& room);
};

} // namespace levelgen
