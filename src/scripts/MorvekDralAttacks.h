#pragma once

#include "quorl/BehaviourScript.h"

// The boss's attacks, by floor: none on the first; from the second on a volley of four arrows along
// the axes at its attack speed; from the fourth on a king bomb with every volley.
class MorvekDralAttacks : public quorl::BehaviourScript {
public:
    // Pixels from the boss to where its side arrows, and its upward and downward arrows, start.
    static constexpr double SIDE_ARROW_DISTANCE = 60.0;
    static constexpr double VERTICAL_ARROW_DISTANCE = 90.0;

    explicit MorvekDralAttacks(int level) : level(level) {}

    void OnUpdate() override;

    double attackTimer = 1.0; // seconds of scaled time until the next volley
    const int level;          // the floor the boss was made for, from 1
};
