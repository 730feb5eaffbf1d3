#include "persistence/SaveFile.h"

#include "utils/SemicolonWhitespaceCtype.h"

#include <cmath>
#include <istream>
#include <locale>
#include <ostream>
#include <type_traits>
#include <utility>

namespace persistence {

namespace {

// The stream's next character ends the number just read: a separator or the end of the file.
bool NumberEnds(std::istream& stream) {
    const std::istream::int_type next = stream.peek();
    return next == std::istream::traits_type::eof() ||
           std::use_facet<std::ctype<char>>(stream.getloc())
               .is(std::ctype_base::space, std::istream::traits_type::to_char_type(next));
}

// Reads one field, or says why it cannot be read.
template <typename Field>
bool ReadField(std::istream& stream, Field& field, const std::string& name, std::string& problem) {
    stream >> field;
    if (stream.fail()) {
        problem = name + (stream.eof() ? " missing" : " unreadable");
        return false;
    }
    if constexpr (std::is_arithmetic_v<Field>) {
        if (!NumberEnds(stream)) {
            problem = name + " unreadable";
            return false;
        }
    }
    return true;
}

} // namespace

std::string ProblemWith(const SaveData& save) {
    if (save.floor < 1 || save.floor > MAX_SAVED_FLOOR) {
        return "floor out of range";
    }
    const std::pair<const char*, double> stats[] = {{"hp", save.hp},
                                                    {"movement speed", save.movementSpeed},
                                                    {"attack damage", save.attackDamage},
                                                    {"attack speed", save.attackSpeed}};
    for (const auto& [name, stat] : stats) {
        if (!std::isfinite(stat)) {
            return std::string(name) + " not a finite number";
        }
        // None can be 0: no hit points is death, and an attack speed of 0 never gets off its cooldown.
        if (stat <= 0.0) {
            return std::string(name) + " not above 0";
        }
        if (stat > MAX_SAVED_STAT) {
            return std::string(name) + " out of range";
        }
    }
    if (save.weaponName.empty()) {
        return "no weapon name";
    }
    // Every character the reader takes for a separator would split the name.
    if (save.weaponName.find_first_of(";\t\n\v\f\r") != std::string::npos) {
        return "weapon name holds a separator";
    }
    return {};
}

std::optional<SaveData> ParseSave(std::istream& stream, std::string& problem) {
    // The classic locale, not the stream's, so a file written anywhere reads anywhere; the locale
    // owns the new facet.
    stream.imbue(std::locale(std::locale::classic(), new utils::SemicolonWhitespaceCtype));
    SaveData save;
    const bool read = ReadField(stream, save.floor, "floor", problem) && ReadField(stream, save.hp, "hp", problem) &&
                      ReadField(stream, save.movementSpeed, "movement speed", problem) &&
                      ReadField(stream, save.attackDamage, "attack damage", problem) &&
                      ReadField(stream, save.attackSpeed, "attack speed", problem) &&
                      ReadField(stream, save.weaponName, "weapon name", problem);
    if (!read) {
        return std::nullopt;
    }
    stream >> std::ws;
    if (!stream.eof()) {
        problem = "something after the record";
        return std::nullopt;
    }
    problem = ProblemWith(save);
    if (!problem.empty()) {
        return std::nullopt;
    }
    return save;
}

void FormatSave(std::ostream& stream, const SaveData& save) {
    stream.imbue(std::locale::classic());
    stream << save.floor << ';' << save.hp << ';' << save.movementSpeed << ';' << save.attackDamage << ';'
           << save.attackSpeed << ';' << save.weaponName << ';';
}

} // namespace persistence
