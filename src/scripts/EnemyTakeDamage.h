#pragma once

#include "quorl/BehaviourScript.h"
#include "quorl/Collider.h"
#include "quorl/Point.h"

#include <map>
#include <memory>
#include <string>

// Makes an enemy or the boss lose hit points to the player's side and to neutral hazards, at most
// once per half second per attacking collider, and die at zero.
class EnemyTakeDamage : public quorl::BehaviourScript {
public:
    EnemyTakeDamage() = default;

    void OnUpdate() override;
    void OnTriggerStay2D(std::shared_ptr<quorl::Collider> other) override;

    static bool ShouldDealDamage(const std::string& tag);
    // True while the collider's cooldown runs; otherwise starts it and answers false.
    bool IsOnCooldown(const std::shared_ptr<quorl::Collider>& collider);
    void TickTimers();

    static void SpawnDamageIndicator(quorl::Point position, double amount, const std::string& tag);

private:
    double cooldown = 0.5;
    // Keyed by the colliders' ownership, not their addresses: a collider made where a destroyed one
    // lay is a new attacker.
    std::map<std::weak_ptr<quorl::Collider>, double, std::owner_less<std::weak_ptr<quorl::Collider>>> colliderTimers;
};
