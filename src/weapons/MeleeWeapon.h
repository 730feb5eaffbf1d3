#pragma once

#include "weapons/Weapon.h"

#include <string>

namespace weapons {

// Makes a short slash beside its wielder that rides along with it for 0.1 s.
class MeleeWeapon : public Weapon {
public:
    using Weapon::Weapon;

    void Attack(double dx, double dy) override;
};

} // namespace weapons
