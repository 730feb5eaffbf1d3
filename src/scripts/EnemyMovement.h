#pragma once

#include "quorl/BehaviourScript.h"

// The boss's walk: after a short wait it chases the player at its movement speed.
class EnemyMovement : public quorl::BehaviourScript {
public:
    void OnUpdate() override;

    double startDelay = 0.5; // seconds of scaled time before the chase
};
