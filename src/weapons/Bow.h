#pragma once

#include "weapons/Weapon.h"

#include <string>

namespace weapons {

// Shoots an arrow that flies until it hits something.
class Bow : public Weapon {
public:
    using Weapon::Weapon;

    void Attack(double dx, double dy) override;
};

} // namespace weapons
