#pragma once

#include "quorl/Component.h"

// A weapon's numbers, or those of an object that hurts on touch. On an attack object `damage` is
// already multiplied by the wielder's attack damage when the object is made.
class WeaponStatsComponent : public quorl::Component {
public:
    WeaponStatsComponent(double damage, double range, double attackSpeed)
        : damage(damage), range(range), attackSpeed(attackSpeed) {}
    ~WeaponStatsComponent() override = default;

    double damage;
    double range;
    double attackSpeed;
};
