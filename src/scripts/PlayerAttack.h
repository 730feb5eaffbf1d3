#pragma once

#include "quorl/BehaviourScript.h"

// Attacks with the weapon in the player's hand while an arrow key is held, at most once per
// cooldown; the cooldown follows the player's and the weapon's attack speeds every frame.
class PlayerAttack : public quorl::BehaviourScript {
public:
    void OnUpdate() override;

    // (x, y) with y up; a diagonal is shortened to length 1.
    void Attack(double x, double y);

    double Cooldown() const { return cooldown; }
    double Timer() const { return timer; }

private:
    double timer = 0.0; // scaled seconds since the last attack
    double cooldown = 0.0;
};
