#pragma once

#include "persistence/SaveData.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

// The text form of one saved run: floor;hp;movementSpeed;attackDamage;attackSpeed;weaponName;
// with no line end. Files written by earlier versions of the game read the same.
namespace persistence {

// The highest floor a save may name; far beyond any real run, and far enough from INT_MAX that the
// floors after it still count up without overflowing.
constexpr int MAX_SAVED_FLOOR = 1000000;
// The largest a saved stat may be; far beyond any real run. Larger speeds and forces overflow the
// physics world's floats and leave the player at NaN. Every stat must also be above 0.
constexpr double MAX_SAVED_STAT = 1e6;

// A record is well under a hundred bytes; a slot file longer than this holds none, and is not read
// further (a huge one would otherwise be read whole into the weapon name).
constexpr std::size_t LONGEST_SAVE_FILE = 4096;

// Why a run cannot be stored or continued as it stands, naming the field; empty when it can. The
// same test guards writing and reading, so a file the game writes always reads back.
std::string ProblemWith(const SaveData& save);

// The record in the stream, or none when a field is missing or unreadable, something other than
// separators follows it, or the run fails ProblemWith; `problem` then says which. Numbers read in
// the classic locale.
std::optional<SaveData> ParseSave(std::istream& stream, std::string& problem);

// Writes the record in the classic locale with the stream's default six significant digits.
void FormatSave(std::ostream& stream, const SaveData& save);

} // namespace persistence
