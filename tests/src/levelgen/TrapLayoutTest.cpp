/*
 * Checks how TrapLayout::Parse turns a text grid of comma-separated cells into groups of spikes
 * and plates and runs of gaps. Each test parses either the built-in layout or a blank grid with
 * one cell filled in, against a room that has just the named neighbours. Which neighbours exist
 * decides what is built, and the log shows which cells were refused. Positions in the result count
 * from the middle of the 16 by 16 grid, so they run from -8 to 7.
 */
#include "LogCapture.h"
#include "RoomWithSides.h"

#include "levelgen/Room.h"
#include "levelgen/TrapLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using levelgen::Room;
using levelgen::TrapLayout;
using testsupport::RoomWithSides;

std::size_t CellCount(const std::map<int, std::vector<quorl::Point>>& groups) {
    std::size_t count = 0;
    for (const auto& entry : groups) {
        count += entry.second.size();
    }
    return count;
}

// A run of zero or negative length counts as no tiles, so a test can ask for what would be built
// without caring whether such a run is kept in the list.
int GapTiles(const std::vector<levelgen::GapRun>& gaps) {
    int tiles = 0;
    for (const auto& gap : gaps) {
        tiles += gap.length > 0 ? gap.length : 0;
    }
    return tiles;
}

// One row of 16 cells with `cell` in column `column`, the other rows empty.
std::string LayoutWith(const std::string& cell, int column = 0, int row = 0) {
    std::string text;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            // The cell's text is put in as it is, so a comma inside it opens a further column. An
            // empty text gives a wholly blank grid.
            if (r == row && c == column) {
                text += cell;
            }
            if (c < 15) {
                text += ",";
            }
        }
        // No line feed follows the last row. Text that a test appends after a line feed therefore
        // begins in row 16, the first one outside the grid.
        if (r < 15) {
            text += "\n";
        }
    }
    return text;
}

TEST(TrapLayoutTest, BuiltInLayoutIsSixteenBySixteenCells) {
    const std::string text = levelgen::START_ROOM_LAYOUT;
    // Pins the length of the text, so an edit that adds or removes characters has to change this
    // number too.
    EXPECT_EQ(text.size(), 709u);
    EXPECT_NE(text.back(), '\n');
}

// The letters in sides name the neighbours that exist; the other fields are what must be built for
// them. Group numbers are listed in rising order.
struct SidesCase {
    const char* sides;
    std::vector<int> spikeGroups;
    std::size_t spikes;
    std::vector<int> plateGroups;
    int horizontalTiles;
    int verticalTiles;
};

TEST(TrapLayoutTest, BuildsOnlyWhatFacesAnExistingDoor) {
    const SidesCase cases[] = {
        {"", {}, 0, {}, 0, 0},
        {"n", {3}, 6, {3}, 0, 6},
        {"e", {2}, 6, {2}, 6, 0},
        {"nesw", {1, 2, 3, 4}, 24, {1, 2, 3, 4}, 12, 12},
    };
    for (const SidesCase& test : cases) {
        SCOPED_TRACE(test.sides);
        const RoomWithSides start(test.sides);
        const TrapLayout layout = TrapLayout::Parse(levelgen::START_ROOM_LAYOUT, *start.room);
        std::vector<int> spikeGroups;
        // The groups come from a map and so arrive sorted by number, which lets the collected list
        // be compared directly.
        for (const auto& [group, cells] : layout.spikeGroups) {
            spikeGroups.push_back(group);
            EXPECT_EQ(cells.size(), 6u);
        }
        std::vector<int> plateGroups;
        for (const auto& [group, cells] : layout.plateGroups) {
            plateGroups.push_back(group);
            EXPECT_EQ(cells.size(), 1u);
        }
        EXPECT_EQ(spikeGroups, test.spikeGroups);
        EXPECT_EQ(CellCount(layout.spikeGroups), test.spikes);
        EXPECT_EQ(plateGroups, test.plateGroups);
        // A door to the east brings six horizontal tiles and one to the north six vertical ones.
        // With all four sides each kind doubles to twelve.
        EXPECT_EQ(GapTiles(layout.horizontalGaps), test.horizontalTiles);
        EXPECT_EQ(GapTiles(layout.verticalGaps), test.verticalTiles);
    }
}

TEST(TrapLayoutTest, NorthGroupStandsBeforeTheNorthDoorInReadingOrder) {
    const RoomWithSides start("n");
    const TrapLayout layout = TrapLayout::Parse(levelgen::START_ROOM_LAYOUT, *start.room);
    // Reading order is left to right and then down. Column 7 of row 0 becomes (7 - 8, 0 - 8) =
    // (-1, -8).
    const std::vector<quorl::Point> expected{{-1, -8}, {0, -8}, {-1, -7}, {0, -7}, {-1, -6}, {0, -6}};
    ASSERT_EQ(layout.spikeGroups.at(3).size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(layout.spikeGroups.at(3)[i].x, expected[i].x);
        EXPECT_EQ(layout.spikeGroups.at(3)[i].y, expected[i].y);
    }
    EXPECT_EQ(layout.plateGroups.at(3).front().x, 5);
    EXPECT_EQ(layout.plateGroups.at(3).front().y, -6);
    // The two runs flank the spikes: these fill columns -1 and 0, the gaps lie in -2 and 1.
    ASSERT_EQ(layout.verticalGaps.size(), 2u);
    EXPECT_EQ(layout.verticalGaps[0].start.x, -2);
    EXPECT_EQ(layout.verticalGaps[1].start.x, 1);
}

struct BadCell {
    const char* cell;
    const char* warning; // empty when the cell must pass without a word
};

TEST(TrapLayoutTest, InvalidCellsBuildNothingAndWarnWithTheirPosition) {
    // A known trap with a number below 1, or none at all, earns a warning. Gaps of no length and
    // unknown names are passed over in silence.
    const BadCell cases[] = {
        {"Spike:0", "Invalid spike trap definition at position (row/column): (-3/-5), value must be greater than 0"},
        {"Spike:", "Invalid spike trap definition at position (row/column): (-3/-5), value must be greater than 0"},
        {"Pressure:-1",
         "Invalid pressure plate definition at position (row/column): (-3/-5), value must be greater than 0"},
        {"Hgap:0", ""},
        {"Spikes:2", ""},
        {"Lava:2", ""},
    };
    // All four neighbours exist, so no cell can be dropped merely for a missing side.
    const RoomWithSides start("nesw");
    for (const BadCell& test : cases) {
        SCOPED_TRACE(test.cell);
        const testsupport::LogCapture log;
        // Column 3 and row 5 are reported relative to the middle, row first: 5 - 8 = -3 and 3 - 8
        // = -5.
        const TrapLayout layout = TrapLayout::Parse(LayoutWith(test.cell, 3, 5), *start.room);
        EXPECT_TRUE(layout.spikeGroups.empty());
        EXPECT_TRUE(layout.plateGroups.empty());
        EXPECT_EQ(GapTiles(layout.horizontalGaps), 0);
        if (*test.warning != '\0') {
            EXPECT_EQ(log.Count(test.warning), 1) << log.All();
        } else {
            EXPECT_EQ(log.All(), "");
        }
    }
}

TEST(TrapLayoutTest, UnknownSideIsBuiltWhateverTheNeighboursAndBlanksBeforeTheNumberAreSkipped) {
    const RoomWithSides lonely("");
    // \"up\" names no side, so it sets no condition and the spike is built even in a room without
    // neighbours. The last line shows the contrast: \"west\" is a side, and this room lacks it.
    EXPECT_EQ(TrapLayout::Parse(LayoutWith("Spike:3?up"), *lonely.room).spikeGroups.at(3).size(), 1u);
    EXPECT_EQ(TrapLayout::Parse(LayoutWith("Spike: 4"), *lonely.room).spikeGroups.at(4).size(), 1u);
    EXPECT_TRUE(TrapLayout::Parse(LayoutWith("Spike:3?west"), *lonely.room).spikeGroups.empty());
}

TEST(TrapLayoutTest, GapLongerThanTheRoomStopsAtItsEdge) {
    const RoomWithSides lonely("");
    // From column 10 there are 16 - 10 = 6 tiles left, so a length of 40 is cut to 6.
    const TrapLayout across = TrapLayout::Parse(LayoutWith("Hgap:40", 10, 2), *lonely.room);
    ASSERT_EQ(across.horizontalGaps.size(), 1u);
    EXPECT_EQ(across.horizontalGaps[0].length, 6);
    // Row 14 leaves 16 - 14 = 2 tiles down to the edge.
    const TrapLayout down = TrapLayout::Parse(LayoutWith("Vgap:99", 0, 14), *lonely.room);
    ASSERT_EQ(down.verticalGaps.size(), 1u);
    EXPECT_EQ(down.verticalGaps[0].length, 2);
}

TEST(TrapLayoutTest, CellsBeyondTheGridAreSkippedWithAWarning) {
    struct Case {
        const char* what;
        std::string text;
        const char* warning;    // empty when the cell must pass without a word
        std::size_t plates = 0; // built within the grid
    };
    // Warnings here give plain row and column numbers counted from 0. Four line feeds after the
    // sixteen rows lead to row 19, and three commas to column 3. In the seventeenth-cell case the
    // plate still lies in column 15 and is built; only the gap after the comma is outside.
    const Case cases[] = {
        {"a seventeenth line", LayoutWith("") + "\nSpike:1", "beyond the 16 by 16 grid in row 16, column 0"},
        {"a seventeenth cell", LayoutWith("Pressure:2,Hgap:2", 15, 4), "beyond the 16 by 16 grid in row 4, column 16",
         1},
        {"a gap far below", LayoutWith("") + "\n\n\n\n,,,Vgap:3", "beyond the 16 by 16 grid in row 19, column 3"},
        {"no known kind", LayoutWith("") + "\nLava:1", ""},
        {"tied to a missing side", LayoutWith("") + "\nSpike:1?west", ""},
    };
    const RoomWithSides lonely("");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const testsupport::LogCapture log;
        const TrapLayout layout = TrapLayout::Parse(test.text, *lonely.room);
        EXPECT_EQ(CellCount(layout.plateGroups), test.plates);
        EXPECT_TRUE(layout.spikeGroups.empty());
        EXPECT_TRUE(layout.horizontalGaps.empty());
        EXPECT_TRUE(layout.verticalGaps.empty());
        // Cells that would build nothing anyway, for an unknown name or a missing side, must stay
        // silent even outside the grid.
        if (*test.warning != '\0') {
            EXPECT_EQ(log.Count("WARN"), 1) << log.All();
            EXPECT_EQ(log.Count(test.warning), 1) << log.All();
        } else {
            EXPECT_EQ(log.All(), "");
        }
    }
}

TEST(TrapLayoutTest, WindowsLineEndsReadLikeLineFeeds) {
    std::string text = levelgen::START_ROOM_LAYOUT;
    // The insertion moves the line feed to at + 1, so the search goes on from at + 2. Starting any
    // earlier would find the same line feed again and never end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
        text.insert(at, "\r");
    }
    // A carriage return left on a row's last cell would turn its side into an unknown one, which
    // is built regardless. Rooms that lack sides are compared as well, because a full room would
    // not show this.
    for (const char* sides : {"", "e", "nesw"}) {
        SCOPED_TRACE(sides);
        const RoomWithSides start(sides);
        const TrapLayout expected = TrapLayout::Parse(levelgen::START_ROOM_LAYOUT, *start.room);
        const TrapLayout read = TrapLayout::Parse(text, *start.room);
        EXPECT_EQ(CellCount(read.spikeGroups), CellCount(expected.spikeGroups));
        EXPECT_EQ(read.spikeGroups.size(), expected.spikeGroups.size());
        EXPECT_EQ(CellCount(read.plateGroups), CellCount(expected.plateGroups));
        EXPECT_EQ(GapTiles(read.horizontalGaps), GapTiles(expected.horizontalGaps));
        EXPECT_EQ(GapTiles(read.verticalGaps), GapTiles(expected.verticalGaps));
    }
}

} // namespace
