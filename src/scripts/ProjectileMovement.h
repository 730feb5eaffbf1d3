#pragma once

#include "quorl/BehaviourScript.h"
#include "quorl/Point.h"

#include <memory>
#include <string>

// The force factor of every projectile.
constexpr double PROJECTILE_BASE_SPEED = 100.0;

// Pushes a projectile along its direction every frame until it hits something it does not pass
// through. The hit is only noted when the contact begins; the projectile goes in its next update,
// so that the touched object's damage script still finds its stats in the same physics step.
class ProjectileMovement : public quorl::BehaviourScript {
public:
    // (dx, dy) with y up; a diagonal is shortened by 1/sqrt(2) at the start.
    ProjectileMovement(double dx, double dy);
    ProjectileMovement(double dx, double dy, bool ignoreEnemies);

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter2D(std::shared_ptr<quorl::Collider> other) override;

    // Whether a projectile tagged `ownTag` flies on through an object tagged `otherTag`.
    static bool PassesThrough(const std::string& ownTag, const std::string& otherTag, bool ignoreEnemies);

    bool HasHit() const { return hasHit; }
    quorl::Point Direction() const { return direction; }

private:
    bool hasHit = false;
    quorl::Point direction; // y up
    bool ignoreEnemies;
};
