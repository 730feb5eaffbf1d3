#pragma once

#include "weapons/Weapon.h"

#include <string>

namespace weapons {

// Makes a blast around its wielder that lasts 0.4 s, whatever the direction.
class MagicStaff : public Weapon {
public:
    using Weapon::Weapon;

    void Attack(double dx, double dy) override;
};

} // namespace weapons
