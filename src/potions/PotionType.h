#pragma once

namespace potions {

// The potion kinds; the potion table holds one row per kind, in this order.
enum class PotionType : int {
    Health = 0,
    Speed = 1,
    AttackDamage = 2,
    AttackSpeed = 3,
};

} // namespace potions
