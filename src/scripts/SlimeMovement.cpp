/*
 * Counts down scaled time and, when it runs out, gives the body a single push toward the player,
 * with a sound and a sprite flip. Between hops this script leaves the body alone.
 */
#include "scripts/SlimeMovement.h"

#include "scripts/CharacterStatsComponent.h"
#include "scripts/EnemySteering.h"

#include "quorl/Animator.h"
#include "quorl/AudioSource.h"
#include "quorl/RigidBody.h"
#include "quorl/Time.h"

#include <cstdlib>

namespace {

constexpr double HOP_INTERVAL = 1.0;

} // namespace

// The draw yields 0.01 to 1.00, so with the default startDelay the first hop comes after 0.51 to
// 1.50 seconds.
void SlimeMovement::OnStart() {
    // The floor's seed drives this draw, so a floor's slimes always set off alike.
    jumpTimer = (std::rand() % 100 + 1) / 100.0 + startDelay;
}

void SlimeMovement::OnUpdate() {
    const double left = jumpTimer - quorl::Time::ScaledDeltaTime();
    if (left > 0.0) {
        jumpTimer = left;
        return;
    }
    // Restarted before the hop is tried, so a slime that finds no target or direction waits a full
    // interval before trying again.
    jumpTimer = HOP_INTERVAL;
    SetVelocity(HOP_FACTOR / quorl::Time::TimeScale());
}

void SlimeMovement::SetVelocity(double factor) {
    const auto mover = EnemySteering::Gather(*this);
    if (!mover) {
        return;
    }
    const auto& [self, player, stats, body] = *mover;
    const auto desired = EnemySteering::Desired(
        EnemySteering::Toward(EnemySteering::LocalColliderCentre(*self), EnemySteering::LocalColliderCentre(*player)),
        stats->movementSpeed);
    if (!desired) {
        return;
    }
    // The push is the gap between the wanted and the present force, scaled: 3 wanted against 1
    // present, at factor 20, adds 40.
    body->AddForce((*desired - body->Force()) * factor);
    if (const auto hop = self->GetComponent<quorl::AudioSource>()) {
        hop->Play(false);
    }
    if (const auto animator = self->GetComponent<quorl::Animator>()) {
        animator->FlipX(body->Force().x < 0.0);
    }
}
