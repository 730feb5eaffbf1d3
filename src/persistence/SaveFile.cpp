#include "persistence/SaveFile.h"

#include "utils/SemicolonWhitespaceCtype.h"

#include <cmath>
#include <istream>
#include <locale>
#include <ostream>

namespace persistence {

std::string ProblemWith(const SaveData& save) {
    if (save.floor < 1 || save.floor > MAX_SAVED_FLOOR) {
        return "floor out of range";
    }
    for (const double stat : {save.hp, save.movementSpeed, save.attackDamage, save.attackSpeed}) {
        if (!std::isfinite(stat)) {
            return "stat not a finite number";
        }
        if (std::abs(stat) > MAX_SAVED_STAT) {
            return "stat out of range";
        }
    }
    if (save.hp <= 0.0) {
        return "no hit points left";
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

std::optional<SaveData> ParseSave(std::istream& stream) {
    // The classic locale, not the stream's, so a file written anywhere reads anywhere; the locale
    // owns the new facet.
    stream.imbue(std::locale(std::locale::classic(), new utils::SemicolonWhitespaceCtype));
    SaveData save;
    stream >> save.floor >> save.hp >> save.movementSpeed >> save.attackDamage >> save.attackSpeed >> save.weaponName;
    if (stream.fail()) {
        return std::nullopt;
    }
    stream >> std::ws;
    if (!stream.eof()) {
        return std::nullopt;
    }
    if (!ProblemWith(save).empty()) {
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
