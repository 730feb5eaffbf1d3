#pragma once

#include "quorl/BehaviourScript.h"
#include "quorl/Point.h"

#include <memory>
#include <string>

namespace quorl {
class Collider;
class GameObject;
} // namespace quorl

// The player's hits and death. A touching enemy-side or neutral object hurts, then the player is
// safe for a second; at 0 hit points the player turns into a ghost, the save goes, and 5 s of game
// time later the game-over screen replaces the floor.
class PlayerTakeDamage : public quorl::BehaviourScript {
public:
    PlayerTakeDamage() = default;
    ~PlayerTakeDamage() override = default;

    static bool ShouldDealDamage(const std::string& tag);
    // What a touch of `attacker` costs the player; 0 or less for a touch that does not hurt.
    static double DamageFrom(const quorl::GameObject& attacker);
    static void SpawnDamageIndicator(quorl::Point position, double amount, const std::string& tag);

    void OnUpdate() override;
    void OnTriggerStay2D(std::shared_ptr<quorl::Collider> other) override;

    void PlayerDied();
    bool Dead() const { return dead; }
    // Whether the game's current player has died and waits, a ghost, for the game-over screen.
    static bool CurrentPlayerDead();

private:
    void ShowDeathScreen() const;

    double invulnerabilityTime = 1.0;
    double timeSinceHit = 1.0; // starts at the limit, so the first touch can hurt at once
    double deathDelay = 5.0;
    bool dead = false;
};
