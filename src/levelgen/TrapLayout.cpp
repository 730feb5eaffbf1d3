#include "levelgen/TrapLayout.h"

#include "utils/StringUtils.h"

#include "quorl/Debug.h"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>

namespace levelgen {

const char START_ROOM_LAYOUT[] =
    ",,,,,,Vgap:3?north,Spike:3?north,Spike:3?north,Vgap:3?north,,,,,,\n"
    ",,,,,,,Spike:3?north,Spike:3?north,,,,,,,\n"
    ",,Pressure:1?west,,,,,Spike:3?north,Spike:3?north,,,,,Pressure:3?north,,\n"
    ",,,,,,,,,,,,,,,\n"
    ",,,,,,,,,,,,,,,\n"
    ",,,,,,,,,,,,,,,\n"
    "Hgap:3?west,,,,,,,,,,,,,Hgap:3?east,,\n"
    "Spike:1?west,Spike:1?west,Spike:1?west,,,,,,,,,,,Spike:2?east,Spike:2?east,Spike:2?east\n"
    "Spike:1?west,Spike:1?west,Spike:1?west,,,,,,,,,,,Spike:2?east,Spike:2?east,Spike:2?east\n"
    "Hgap:3?west,,,,,,,,,,,,,Hgap:3?east,,\n"
    ",,,,,,,,,,,,,,,\n"
    ",,,,,,,,,,,,,,,\n"
    ",,,,,,,,,,,,,,,\n"
    ",,Pressure:4?south,,,,Vgap:3?south,Spike:4?south,Spike:4?south,Vgap:3?south,,,,Pressure:2?east,,\n"
    ",,,,,,,Spike:4?south,Spike:4?south,,,,,,,\n"
    ",,,,,,,Spike:4?south,Spike:4?south,,,,,,,";

namespace {

constexpr char SPIKE[] = "Spike:";
constexpr char PRESSURE[] = "Pressure:";
constexpr char HGAP[] = "Hgap:";
constexpr char VGAP[] = "Vgap:";

// The kind prefix the cell starts with, tested in this order; none for a cell of no known kind.
const char* KindOf(const std::string& cell) {
    for (const char* kind : {SPIKE, PRESSURE, HGAP, VGAP}) {
        if (cell.rfind(kind, 0) == 0) {
            return kind;
        }
    }
    return nullptr;
}

// The int that stream input reads after the prefix; 0 when none can be read.
int NumberAfter(const std::string& cell, std::size_t prefixLength) {
    std::istringstream stream(cell.substr(prefixLength));
    int value = 0;
    if (!(stream >> value)) {
        return 0;
    }
    return value;
}

// False when the cell names a side on which the room has no neighbour.
bool SideAllowed(const std::string& cell, const Room& room) {
    const std::pair<const char*, const std::weak_ptr<Room>*> sides[] = {
        {"?north", &room.north}, {"?east", &room.east}, {"?south", &room.south}, {"?west", &room.west}};
    for (const auto& [suffix, link] : sides) {
        if (utils::StringUtils::EndsWith(cell, suffix) && !link->lock()) {
            return false;
        }
    }
    return true;
}

// Appends the cell to its group, or warns when its group number is not above 0.
void AddToGroup(std::map<int, std::vector<quorl::Point>>& groups, int group, quorl::Point offset,
                const std::string& what) {
    if (group <= 0) {
        QUORL_LOG_WARNING("Invalid " + what + " definition at position (row/column): (" +
                          std::to_string(static_cast<int>(offset.y)) + "/" +
                          std::to_string(static_cast<int>(offset.x)) + "), value must be greater than 0");
        return;
    }
    groups[group].push_back(offset);
}

// The length of a gap that starts at grid index `first`, cut off at the grid's edge.
int ClampedGapLength(int length, int first) { return std::min(length, TrapLayout::GRID_SIZE - first); }

} // namespace

TrapLayout TrapLayout::Parse(const std::string& text, const Room& room) {
    TrapLayout layout;
    const std::vector<std::string> lines = utils::StringUtils::NewLinesToVector(text);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        std::string line = lines[row];
        // A CRLF line end reads as a line feed: the carriage return would hide the last cell's side.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> cells = utils::StringUtils::Split(line, ",");
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const std::string& cell = cells[column];
            const char* kind = KindOf(cell);
            if (!kind || !SideAllowed(cell, room)) {
                continue;
            }
            // Beyond the grid a trap would stand under the walls or outside the room.
            constexpr std::size_t GRID_CELLS = GRID_SIZE;
            if (row >= GRID_CELLS || column >= GRID_CELLS) {
                QUORL_LOG_WARNING("Ignoring trap layout cell beyond the " + std::to_string(GRID_SIZE) + " by " +
                                  std::to_string(GRID_SIZE) + " grid in row " + std::to_string(row) + ", column " +
                                  std::to_string(column));
                continue;
            }
            const int c = static_cast<int>(column);
            const int r = static_cast<int>(row);
            const quorl::Point offset{static_cast<double>(c - GRID_SIZE / 2), static_cast<double>(r - GRID_SIZE / 2)};
            const int number = NumberAfter(cell, std::char_traits<char>::length(kind));
            if (kind == SPIKE) {
                AddToGroup(layout.spikeGroups, number, offset, "spike trap");
            } else if (kind == PRESSURE) {
                AddToGroup(layout.plateGroups, number, offset, "pressure plate");
            } else if (kind == HGAP) {
                layout.horizontalGaps.push_back({offset, ClampedGapLength(number, c)});
            } else {
                layout.verticalGaps.push_back({offset, ClampedGapLength(number, r)});
            }
        }
    }
    return layout;
}

} // namespace levelgen
