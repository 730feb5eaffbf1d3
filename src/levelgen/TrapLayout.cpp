#include "levelgen/TrapLayout.h"

#include "utils/StringUtils.h"

#include "quorl/Debug.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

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

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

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
                          std::to_string(static_cast<int>(offset.y)) + "/" + std::to_string(static_cast<int>(offset.x)) +
                          "), value must be greater than 0");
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
        const std::vector<std::string> cells = utils::StringUtils::Split(lines[row], ",");
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const std::string& cell = cells[column];
            if (cell.empty() || !SideAllowed(cell, room)) {
                continue;
            }
            const int c = static_cast<int>(column);
            const int r = static_cast<int>(row);
            const quorl::Point offset{static_cast<double>(c - GRID_SIZE / 2), static_cast<double>(r - GRID_SIZE / 2)};
            if (StartsWith(cell, SPIKE)) {
                AddToGroup(layout.spikeGroups, NumberAfter(cell, sizeof(SPIKE) - 1), offset, "spike trap");
            } else if (StartsWith(cell, PRESSURE)) {
                AddToGroup(layout.plateGroups, NumberAfter(cell, sizeof(PRESSURE) - 1), offset, "pressure plate");
            } else if (StartsWith(cell, HGAP)) {
                layout.horizontalGaps.push_back({offset, ClampedGapLength(NumberAfter(cell, sizeof(HGAP) - 1), c)});
            } else if (StartsWith(cell, VGAP)) {
                layout.verticalGaps.push_back({offset, ClampedGapLength(NumberAfter(cell, sizeof(VGAP) - 1), r)});
            }
        }
    }
    return layout;
}

} // namespace levelgen
