/*
 * Gives a potion a fixed attack speed bonus, set at construction and added again on each ApplyTo.
 */
#pragma once

#include "potions/Potion.h"

namespace potions {

class AttackSpeedPotion : public Potion {
public:
    explicit AttackSpeedPotion(double amount) : amount(amount) {}

    // Raises the target's `attackSpeed`.
    void ApplyTo(const std::shared_ptr<quorl::GameObject>& target) override;

    const double amount;
};

} // namespace potions
