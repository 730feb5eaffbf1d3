/*
 * Moves and arms a flying enemy. Each update counts the shot timer down, gathers what steering
 * needs and then chooses by distance between fleeing and shooting; the animation follows the
 * body's force at the end. The timer also runs during flight, so a dragon that has fled long
 * enough can shoot at once. Shoot aims between the collider centres and leaves the making of the
 * fireball to EnemyProjectile.
 */
#include "scripts/DragonMovement.h"

#include "levelgen/Play.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/EnemyProjectile.h"
#include "scripts/EnemySteering.h"
#include "utils/MathUtils.h"

#include "quorl/Animator.h"
#include "quorl/AudioSource.h"
#include "quorl/Collider.h"
#include "quorl/RigidBody.h"
#include "quorl/Time.h"

#include <cmath>

namespace {

constexpr double AIM_LENGTH = 0.2;
constexpr double FIREBALL_RADIUS = 6.0;

} // namespace

void DragonMovement::OnUpdate() {
    shotTimer -= quorl::Time::ScaledDeltaTime();
    const auto mover = EnemySteering::Gather(*this);
    if (!mover) {
        return;
    }
    const auto& [self, player, stats, body] = *mover;
    const double distance =
        utils::MathUtils::EuclideanDistance(player->Transform().position, self->Transform().position);
    if (distance < FLEE_DISTANCE) {
        // The player is passed as the start and the dragon as the end, so the direction points
        // away from the player.
        const auto desired = EnemySteering::Desired(
            EnemySteering::Toward(player->Transform().position, self->Transform().position), stats->movementSpeed);
        if (!desired) {
            return;
        }
        // Pushes by the gap between the wanted and the present force, so the push shrinks as they
        // meet. At time scale 0.5 the factor is 50 / 0.5 = 100.
        body->AddForce((*desired - body->Force()) * (FLEE_FACTOR / quorl::Time::TimeScale()));
    } else if (shotTimer > 0.0) {
        // A waiting dragon leaves before the animation is touched and keeps its last look.
        return;
    } else {
        // An attack speed of 2 gives half a second between shots.
        shotTimer = 1.0 / stats->attackSpeed;
        Shoot(self, *player, stats->attackDamage);
    }
    const auto animator = self->GetComponent<quorl::Animator>();
    if (!animator) {
        return;
    }
    EnemySteering::ShowWalking(*animator, body->Force());
    EnemySteering::Face(*animator, body->Force());
}

void DragonMovement::Shoot(const std::shared_ptr<quorl::GameObject>& self, const quorl::GameObject& player,
                           double damage) {
    quorl::Point aim =
        EnemySteering::Toward(EnemySteering::LocalColliderCentre(*self), EnemySteering::LocalColliderCentre(player));
    aim.Truncate(AIM_LENGTH);
    if (const auto animator = self->GetComponent<quorl::Animator>()) {
        // An aim straight up or down has x 0 and flips as well.
        animator->FlipX(!(aim.x > 0.0));
    }
    // A dragon updated after its level scene was popped in this frame shoots into nothing.
    if (!levelgen::InPlay(self)) {
        return;
    }
    const auto fireball = EnemyProjectile::Create("Fireball", "enemies/fireball0.png", aim, FIREBALL_RADIUS, damage);
    if (!fireball) {
        return;
    }
    const auto collider = self->GetComponent<quorl::Collider>();
    const quorl::Point offset = collider ? quorl::Point{collider->OffsetX(), collider->OffsetY()} : quorl::Point{};
    fireball->Transform().position = self->RelativePosition() + offset * 0.5;
    // Turns the picture along the aim: for (0.2, 0) atan2 gives 180 degrees and the rotation is 0,
    // for (-0.2, 0) it is -180.
    fireball->Transform().rotation = utils::MathUtils::Degrees(std::atan2(aim.y, -aim.x)) - 180.0;
    if (const auto sound = self->GetComponent<quorl::AudioSource>()) {
        sound->Play(false);
    }
}
