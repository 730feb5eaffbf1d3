#pragma once

#include "quorl/BehaviourScript.h"

// A dragon keeps its distance: it flies away from a player nearer than 150 pixels and shoots
// fireballs at one farther away, at its attack speed.
class DragonMovement : public quorl::BehaviourScript {
public:
    static constexpr double FLEE_DISTANCE = 150.0;
    // The factor on the flight's force at time scale 1; the impulse is the same at every time scale.
    static constexpr double FLEE_FACTOR = 50.0;

    void OnUpdate() override;

    double shotTimer = 1.0; // seconds of scaled time until it may shoot

private:
    void Shoot(const std::shared_ptr<quorl::GameObject>& self, const quorl::GameObject& player, double damage);
};
