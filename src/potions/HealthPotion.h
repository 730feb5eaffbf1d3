#pragma once

#include "potions/Potion.h"

namespace potions {

class HealthPotion : public Potion {
public:
    explicit HealthPotion(int amount) : amount(amount) {}

    // Raises the target's `hp`.
    void ApplyTo(const std::shared_ptr<quorl::GameObject>& target) override;

    const int amount;
};

} // namespace potions
