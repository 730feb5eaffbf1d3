#pragma once

#include "quorl/BehaviourScript.h"

// A knight walks toward the player and swings its sword, held on the side it walks to, whenever
// the player is close and the cooldown has passed.
class KnightMovement : public quorl::BehaviourScript {
public:
    void OnUpdate() override;

    double startDelay = 0.5;   // seconds of scaled time before it moves
    double attackTimer = 1.0;  // seconds of scaled time since the last swing
    double attackRange = 40.0; // pixels between the positions
};
