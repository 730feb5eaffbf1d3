#pragma once

#include "potions/PotionType.h"

#include <string>

namespace levelgen {

// Rows of the content tables. Sizes are in tiles of 32 pixels; pictures are relative to a theme
// folder, sounds to the working directory.

// A weapon, the knights' weapon or the throwable gadget.
struct WeaponStats {
    std::string name;
    std::string sprite;
    int width = 0;
    int height = 0;
    double range = 0.0;
    double damage = 0.0;
    double attackSpeed = 0.0;
    std::string sound;
};

// An ordinary enemy or the boss. The enemy factory passes the doubles on in another order.
struct EnemyStats {
    std::string name;
    std::string sprite;
    int width = 0;
    int height = 0;
    double attackDamage = 0.0;
    double hp = 0.0;
    double movementSpeed = 0.0;
    double attackSpeed = 0.0;
    bool dealsContactDamage = false;
};

// A potion; how strong it is belongs to the potion factory.
struct PotionStats {
    std::string name;
    std::string sprite;
    int width = 0;
    int height = 0;
    int pickupRadius = 0;
    potions::PotionType type = potions::PotionType::Health;
};

// A floor decoration.
struct FloorFeature {
    int width = 0;
    int height = 0;
    std::string sprite;
};

} // namespace levelgen
