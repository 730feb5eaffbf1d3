#pragma once
// Placeholder until the combat branch lands.
#include "weapons/Weapon.h"
namespace weapons {
class MeleeWeapon : public Weapon {
public:
    using Weapon::Weapon;
    void Attack(double, double) override {}
};
} // namespace weapons
