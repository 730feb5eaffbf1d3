#pragma once

#include "quorl/BehaviourScript.h"

#include <memory>

// Swaps the weapon in the player's hand for a floor weapon the player walks onto: the held one is
// laid where the other lay and takes over its pick-up collider. One second of scaled time after
// each swap keeps the two from trading places back and forth.
class PickupWeapon : public quorl::BehaviourScript {
public:
    void OnUpdate() override;
    void OnTriggerEnter2D(std::shared_ptr<quorl::Collider> other) override;

    bool OnCooldown() const { return onCooldown; }

private:
    static constexpr double COOLDOWN_SECONDS = 1.0;

    double cooldownElapsed = 0.0;
    bool onCooldown = false;
};
