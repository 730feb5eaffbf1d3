#pragma once

#include "quorl/BehaviourScript.h"

// A slime hops toward the player once a second of scaled time, after a first delay drawn from the
// floor's random sequence.
class SlimeMovement : public quorl::BehaviourScript {
public:
    // The factor on a hop's force at time scale 1; the impulse is the same at every time scale.
    static constexpr double HOP_FACTOR = 20.0;

    void OnStart() override;
    void OnUpdate() override;

    double jumpTimer = 0.0;  // seconds of scaled time until the next hop
    double startDelay = 0.5; // fixed part of the first delay

private:
    void SetVelocity(double factor);
};
