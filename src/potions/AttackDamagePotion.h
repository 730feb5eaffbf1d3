/*
 * Gives a potion a fixed attack damage bonus, set at construction and added again on each ApplyTo.
 */
#pragma once

#include "potions/Potion.h"

namespace potions {

class AttackDamagePotion : public Potion {
public:
    explicit AttackDamagePotion(double amount) : amount(amount) {}

    // Raises the target's `attackDamage`.
    void ApplyTo(const std::shared_ptr<quorl::GameObject>& target) override;

    const double amount;
};

} // namespace potions
