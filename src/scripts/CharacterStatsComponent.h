#pragma once

#include "quorl/Component.h"

// The numbers every character fights with, read and written in place by the gameplay scripts,
// potions, the HUD and the saves. No bounds: healing may go past the start value and an enemy's
// hit points below zero.
class CharacterStatsComponent : public quorl::Component {
public:
    CharacterStatsComponent(double hp, double attackDamage, double movementSpeed, double attackSpeed,
                            bool dealsContactDamage)
        : hp(hp), attackDamage(attackDamage), movementSpeed(movementSpeed), attackSpeed(attackSpeed),
          dealsContactDamage(dealsContactDamage) {}
    ~CharacterStatsComponent() override = default;

    double hp;
    double attackDamage;  // factor on the damage of every attack the character makes
    double movementSpeed; // the player's walking-force factor; an enemy's top speed
    double attackSpeed;   // divides the attack cooldowns
    bool dealsContactDamage;
};
