#pragma once

#include "weapons/Weapon.h"

#include <memory>
#include <string>

namespace weapons {

// A player weapon from its row of the weapon table, in no scene, without parent or place. A name
// not in the table gives the first row's weapon, always a melee one.
std::shared_ptr<Weapon> CreateWeapon(const std::string& name);

} // namespace weapons
