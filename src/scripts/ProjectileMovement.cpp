/*
 * Drives a projectile by force and decides which contacts end its flight. OnStart settles the
 * direction, OnUpdate pushes along it, and OnTriggerEnter2D asks PassesThrough and sets a flag
 * that the next OnUpdate turns into removal. The flag is not cleared again, so the first stopping
 * contact is final.
 */
#include "scripts/ProjectileMovement.h"

#include "levelgen/Play.h"
#include "ui/Tags.h"
#include "utils/MathUtils.h"

#include "quorl/Collider.h"
#include "quorl/Debug.h"
#include "quorl/GameObject.h"
#include "quorl/RigidBody.h"

#include <utility>

ProjectileMovement::ProjectileMovement(double dx, double dy) : ProjectileMovement(dx, dy, false) {}

ProjectileMovement::ProjectileMovement(double dx, double dy, bool ignoreEnemies)
    : direction(dx, dy), ignoreEnemies(ignoreEnemies) {}

// Without this step a direction of (1, 1) would be pushed with a force of about 141 instead of
// 100, making diagonal shots stronger than straight ones.
void ProjectileMovement::OnStart() {
    direction = utils::MathUtils::ShortenDiagonal(direction);
}

void ProjectileMovement::OnUpdate() {
    const auto self = GameObject().lock();
    if (!self) {
        QUORL_LOG_ERROR("Projectile no longer exists");
        return;
    }
    if (hasHit) {
        levelgen::Retire(self);
        return;
    }
    const auto body = self->GetComponent<quorl::RigidBody>();
    if (!body) {
        QUORL_LOG_ERROR("Projectile " + self->Name() + " has no rigid body to push");
        return;
    }
    body->AddForce(direction * PROJECTILE_BASE_SPEED);
}

void ProjectileMovement::OnTriggerEnter2D(std::shared_ptr<quorl::Collider> other) {
    if (hasHit) {
        return;
    }
    const auto self = GameObject().lock();
    const auto touched = other ? other->GameObject().lock() : nullptr;
    if (!self || !touched) {
        return;
    }
    if (!PassesThrough(self->Tag(), touched->Tag(), ignoreEnemies)) {
        hasHit = true;
    }
}

bool ProjectileMovement::PassesThrough(const std::string& ownTag, const std::string& otherTag, bool ignoreEnemies) {
    using namespace ui::tags;
    if (otherTag == Decoration || otherTag == Neutral || otherTag == Weapon || otherTag == Potion) {
        return true;
    }
    if (otherTag == ownTag) {
        return true;
    }
    if (ignoreEnemies && (otherTag == EnemyAttack || otherTag == Enemy)) {
        return true;
    }
    // Pairs are read one way, the projectile's tag first: a PlayerAttack projectile passes an
    // EnemyAttack object, but an EnemyAttack projectile is stopped by a PlayerAttack object unless
    // another pair is added.
    const std::pair<const char*, const char*> friendlyPairs[] = {
        {PlayerAttack, EnemyAttack},
        {PlayerAttack, Player},
        {EnemyProjectile, PlayerAttack},
        {PlayerProjectile, EnemyProjectile},
    };
    for (const auto& [own, touched] : friendlyPairs) {
        if (ownTag == own && otherTag == touched) {
            return true;
        }
    }
    return false;
}
