/*
 * Feeds generated layout text to the trap parser and holds the result against a second, simpler
 * reading of the same text. Each built spike, plate or gap is traced back to the raw cell under
 * its offset, then the number built of each kind is compared with what the text should give. The
 * first step catches things built from a wrong cell, the second those left out. Each input is
 * tried on three rooms, because the neighbours decide which cells count.
 */
#include "FuzzLoop.h"
#include "LogCapture.h"
#include "RoomWithSides.h"

#include "levelgen/TrapLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using levelgen::TrapLayout;
using testsupport::RoomWithSides;

constexpr int GRID = TrapLayout::GRID_SIZE;

// The layout as the reader must see it: rows at line feeds, a CRLF line end counting as one; cells
// at commas.
std::vector<std::vector<std::string>> Cells(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::string> cells;
        std::size_t begin = 0;
        // "a,,b" gives "a", "" and "b": after the first comma begin is 2, where the next comma is
        // found and cuts out nothing. What follows the last comma is added after the loop, so a
        // trailing comma yields an empty last cell.
        for (std::size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', begin)) {
            cells.push_back(line.substr(begin, comma - begin));
            begin = comma + 1;
        }
        cells.push_back(line.substr(begin));
        rows.push_back(cells);
    }
    return rows;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The lengths are compared first, since the subtraction would wrap round for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A cell that ends in none of the four sides passes for any room, one with an unknown side such as
// "?up" included.
bool SideAllowed(const std::string& cell, const levelgen::Room& room) {
    return !((EndsWith(cell, "?north") && !room.north.lock()) || (EndsWith(cell, "?east") && !room.east.lock()) ||
             (EndsWith(cell, "?south") && !room.south.lock()) || (EndsWith(cell, "?west") && !room.west.lock()));
}

const char* KindOf(const std::string& cell) {
    for (const char* kind : {"Spike:", "Pressure:", "Hgap:", "Vgap:"}) {
        if (cell.rfind(kind, 0) == 0) {
            return kind;
        }
    }
    return nullptr;
}

int NumberOf(const std::string& cell, const std::string& kind) {
    std::istringstream stream(cell.substr(kind.size()));
    int value = 0;
    // "Spike:3?north" gives 3, as reading stops at the first character that is no digit. No
    // number, or one too large for an int, gives 0, which counts as a refused group.
    return stream >> value ? value : 0;
}

// What a correct reading of the text for the room holds: cells per kind, and how many cells are
// refused with a warning (a spike or plate number not above 0, a cell beyond the grid).
struct Expected {
    // A kind without cells has no entry rather than a zero. Breach fills its own map the same way,
    // so the two can be compared with ==.
    std::map<std::string, int> built;
    int warnings = 0;
};

Expected ExpectedReading(const std::vector<std::vector<std::string>>& rows, const levelgen::Room& room) {
    Expected expected;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& cell = rows[r][c];
            const char* kind = KindOf(cell);
            // Cells skipped here expect no warning, even beyond the grid, so this test has to come
            // before the one for the grid.
            if (!kind || !SideAllowed(cell, room)) {
                continue;
            }
            const bool isGroup = kind[0] == 'S' || kind[0] == 'P';
            // A cell that is both beyond the grid and badly numbered still makes one warning. A
            // gap's number is not looked at here.
            if (r >= static_cast<std::size_t>(GRID) || c >= static_cast<std::size_t>(GRID) ||
                (isGroup && NumberOf(cell, kind) <= 0)) {
                ++expected.warnings;
            } else {
                ++expected.built[kind];
            }
        }
    }
    return expected;
}

// The raw cell under a built offset, or why there is none.
std::string CellUnder(const std::vector<std::vector<std::string>>& rows, quorl::Point offset, const char* kind,
                      const levelgen::Room& room, std::string& cell) {
    // Offsets count from the grid's centre: with 16 cells a side, x = -8 is column 0 and x = 7 is
    // column 15.
    const int c = static_cast<int>(offset.x) + GRID / 2;
    const int r = static_cast<int>(offset.y) + GRID / 2;
    if (c < 0 || c >= GRID || r < 0 || r >= GRID) {
        return std::string(kind) + " built beyond the grid at row " + std::to_string(r) + ", column " +
               std::to_string(c);
    }
    const auto row = static_cast<std::size_t>(r);
    const auto column = static_cast<std::size_t>(c);
    if (row >= rows.size() || column >= rows[row].size()) {
        return std::string(kind) + " built where the text has no cell";
    }
    cell = rows[row][column];
    if (cell.rfind(kind, 0) != 0) {
        return std::string(kind) + " built from the cell \"" + testsupport::Escaped(cell) + "\"";
    }
    if (!SideAllowed(cell, room)) {
        return "built the cell \"" + testsupport::Escaped(cell) + "\" on a side without a neighbour";
    }
    return {};
}

std::string Breach(const std::string& text, const RoomWithSides& sides) {
    const levelgen::Room& room = *sides.room;
    const std::vector<std::vector<std::string>> rows = Cells(text);
    // Must exist before the parsing, whose warnings it is there to count.
    const testsupport::LogCapture log;
    const TrapLayout layout = TrapLayout::Parse(text, room);
    std::map<std::string, int> built;
    std::string cell;
    for (const auto& [groups, kind] :
         {std::pair{&layout.spikeGroups, "Spike:"}, std::pair{&layout.plateGroups, "Pressure:"}}) {
        for (const auto& [group, offsets] : *groups) {
            for (const quorl::Point& offset : offsets) {
                if (const std::string why = CellUnder(rows, offset, kind, room, cell); !why.empty()) {
                    return why;
                }
                if (group <= 0 || NumberOf(cell, kind) != group) {
                    return std::string(kind) + " cell \"" + testsupport::Escaped(cell) + "\" in group " +
                           std::to_string(group);
                }
                ++built[kind];
            }
        }
    }
    for (const auto& [gaps, kind] :
         {std::pair{&layout.horizontalGaps, "Hgap:"}, std::pair{&layout.verticalGaps, "Vgap:"}}) {
        for (const levelgen::GapRun& gap : *gaps) {
            if (const std::string why = CellUnder(rows, gap.start, kind, room, cell); !why.empty()) {
                return why;
            }
            const double first = kind[0] == 'H' ? gap.start.x : gap.start.y;
            // The start is turned back into a column or row before the length is added: a gap from
            // x = 5 starts in column 13, so a length of 3 ends exactly at 16 and 4 would be too
            // long.
            if (first + GRID / 2 + gap.length > GRID) {
                return std::string(kind) + " gap runs past the grid's edge";
            }
            ++built[kind];
        }
    }
    const Expected expected = ExpectedReading(rows, room);
    if (built != expected.built) {
        return "built other cells than the text holds";
    }
    if (log.Count("") != expected.warnings || log.Count("WARN") != expected.warnings) {
        return "expected " + std::to_string(expected.warnings) + " warnings, logged: " + log.All();
    }
    return {};
}

// Any layout text, for rooms with no neighbours, all four and some: only cells of a known kind
// within the 16 by 16 grid and facing a door are built, every refused cell is one warning.
TEST(TrapLayoutFuzz, OnlyCellsInTheGridFacingADoorAreBuiltAndEveryRefusedOneWarns) {
    const RoomWithSides lonely("");
    const RoomWithSides crossing("nesw");
    const std::vector<RoomWithSides> some = {RoomWithSides("n"), RoomWithSides("e"), RoomWithSides("sw"),
                                             RoomWithSides("nes")};
    testsupport::FuzzLoop loop("traplayout", {"Spike:", "Pressure:", "Hgap:", "Vgap:", "?north", "?east", "?south",
                                              "?west", "?up", ",,,,,,,,,,,,,,,", "\n,,,,,,,,,,,,,,,\n"});
    loop.Run([&](const std::string& text) -> testsupport::FuzzVerdict {
        // The third room follows from the text's length, so the same input meets the same rooms on
        // every run: 10 characters pick index 2, "sw".
        for (const RoomWithSides* sides : {&lonely, &crossing, &some[text.size() % some.size()]}) {
            if (std::string why = Breach(text, *sides); !why.empty()) {
                return {why};
            }
        }
        return {"", true};
    });
}

} // namespace
