/*
 * Gives a potion a fixed movement speed bonus, set at construction and added again on each
 * ApplyTo.
 */
#pragma once

#include "potions/Potion.h"

namespace potions {

class SpeedPotion : public Potion {
public:
    explicit SpeedPotion(double amount) : amount(amount) {}

    // Raises the target's `movementSpeed`.
    void ApplyTo(const std::shared_ptr<quorl::GameObject>& target) override;

    const double amount;
};

} // namespace potions
