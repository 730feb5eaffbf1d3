#pragma once

#include <string>

namespace persistence {

// One saved run. The stats stand in the save file's order, which is not that of
// CharacterStatsComponent: copy them field by field by name.
struct SaveData {
    int floor = 1; // the floor the run continues on
    double hp = 0.0;
    double movementSpeed = 0.0;
    double attackDamage = 0.0;
    double attackSpeed = 0.0;
    std::string weaponName;
};

} // namespace persistence
