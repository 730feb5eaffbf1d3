/*
 * Drives a knight through each frame: wait out the start delay, push toward the player, turn body
 * and weapon, then swing if cooldown and range allow. A missing part ends the frame early, so a
 * knight without a weapon does not even walk, and one exactly on the player's spot does not swing.
 */
#include "scripts/KnightMovement.h"

#include "scripts/CharacterStatsComponent.h"
#include "scripts/EnemySteering.h"
#include "scripts/WeaponStatsComponent.h"
#include "weapons/Weapon.h"

#include "quorl/Animator.h"
#include "quorl/RigidBody.h"
#include "quorl/Time.h"

#include <cmath>

void KnightMovement::OnUpdate() {
    if (startDelay > 0.0) {
        startDelay -= quorl::Time::ScaledDeltaTime();
        return;
    }
    attackTimer += quorl::Time::ScaledDeltaTime();
    const auto mover = EnemySteering::Gather(*this);
    if (!mover) {
        return;
    }
    const auto& [self, player, stats, body] = *mover;
    const auto weapon = self->GetChildOfType<weapons::Weapon>(false);
    if (!weapon) {
        return;
    }
    const auto applied = EnemySteering::Chase(*self, *player, stats->movementSpeed, *body);
    const auto animator = self->GetComponent<quorl::Animator>();
    if (!applied || !animator) {
        return;
    }
    EnemySteering::ShowWalking(*animator, *applied);
    const auto weaponStats = weapon->GetComponent<WeaponStatsComponent>();
    if (!weaponStats) {
        return;
    }
    if (applied->x != 0.0) {
        EnemySteering::Face(*animator, *applied);
        double& gripX = weapon->Transform().position.x;
        // Only the sign changes, so repeating this every frame is harmless: a grip at 20 goes to
        // -20 while walking left.
        gripX = applied->x > 0.0 ? std::abs(gripX) : -std::abs(gripX);
    }
    // Both speeds shorten the wait: 2 and 0.5 give 1 / 2 / 0.5 = 1 second.
    const double cooldown = 1.0 / stats->attackSpeed / weaponStats->attackSpeed;
    if (!(attackTimer > cooldown)) {
        return;
    }
    const double distance =
        EnemySteering::Toward(self->Transform().position, player->Transform().position).Length();
    if (distance <= attackRange) {
        quorl::Point aim = EnemySteering::Toward(EnemySteering::LocalColliderCentre(*self),
                                                 EnemySteering::LocalColliderCentre(*player));
        aim.Truncate(1.0);
        weapon->Attack(aim.x, aim.y);
        // Reset only by a swing, so a knight that arrives with its cooldown over strikes at once.
        attackTimer = 0.0;
    }
}
