/*
 * Waits out a delay, then steers its object towards the player at each update and lets the
 * animation follow the force applied.
 */
#include "scripts/EnemyMovement.h"

#include "scripts/CharacterStatsComponent.h"
#include "scripts/EnemySteering.h"

#include "quorl/Animator.h"
#include "quorl/RigidBody.h"
#include "quorl/Time.h"

void EnemyMovement::OnUpdate() {
    if (startDelay > 0.0) {
        startDelay -= quorl::Time::ScaledDeltaTime();
        // The update that uses up the delay returns too; the chase starts with the next one.
        return;
    }
    const auto mover = EnemySteering::Gather(*this);
    if (!mover) {
        return;
    }
    const auto applied = EnemySteering::Chase(*mover->self, *mover->player, mover->stats->movementSpeed, *mover->body);
    const auto animator = mover->self->GetComponent<quorl::Animator>();
    // Checked after the chase, so a missing animator does not stop the movement.
    if (!applied || !animator) {
        return;
    }
    EnemySteering::ShowWalking(*animator, *applied);
    EnemySteering::Face(*animator, *applied);
}
