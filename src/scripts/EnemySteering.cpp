/*
 * Turns positions into the pushes that walk enemies, and lets those pushes pick animation and
 * facing. Chase runs Toward and Desired and returns the force it added; ShowWalking and Face take
 * such a force. Nothing is kept between calls, so Gather looks its parts up afresh each time.
 */
#include "scripts/EnemySteering.h"

#include "GameManager.h"

#include "quorl/Collider.h"

#include <algorithm>

quorl::Point EnemySteering::Toward(const quorl::Point& from, const quorl::Point& to) {
    // The y difference is taken the other way round to turn it upward: from (10, 50) to (10, 20)
    // gives (0, 30).
    return {to.x - from.x, from.y - to.y};
}

quorl::Point EnemySteering::LocalColliderCentre(const quorl::GameObject& object) {
    const quorl::Point position = object.Transform().position;
    const auto collider = object.GetComponent<quorl::Collider>();
    return collider ? quorl::Point{position.x + collider->OffsetX(), position.y + collider->OffsetY()} : position;
}

std::optional<quorl::Point> EnemySteering::Desired(const quorl::Point& direction, double speed) {
    const double length = direction.Length();
    if (length <= 0.0) {
        return std::nullopt;
    }
    // At speed 50 a direction 200 long is scaled by 0.25; one 30 long keeps its length, so the
    // push weakens close to the target.
    return direction * (std::min(speed, length) / length);
}

std::optional<quorl::Point> EnemySteering::Chase(const quorl::GameObject& self, const quorl::GameObject& target,
                                                 double speed, quorl::RigidBody& body) {
    const auto desired = Desired(Toward(self.Transform().position, target.Transform().position), speed);
    if (!desired) {
        return std::nullopt;
    }
    // Only what is lacking is added: with (3, 0) desired and (1, 0) already on the body, (2, 0) is
    // applied and returned.
    const quorl::Point applied = *desired - body.Force();
    body.AddForce(applied);
    return applied;
}

void EnemySteering::ShowWalking(quorl::Animator& animator, const quorl::Point& applied) {
    animator.CurrentState(applied.Length() != 0.0 ? "walking" : "idle");
}

void EnemySteering::Face(quorl::Animator& animator, const quorl::Point& applied) {
    if (applied.x != 0.0) {
        animator.FlipX(applied.x < 0.0);
    }
}

std::optional<EnemySteering::Mover> EnemySteering::Gather(const quorl::Component& script) {
    Mover mover{script.GameObject().lock(), GameManager::Instance()->Player(), nullptr, nullptr};
    if (!mover.self || !mover.player) {
        return std::nullopt;
    }
    mover.stats = mover.self->GetComponent<CharacterStatsComponent>();
    mover.body = mover.self->GetComponent<quorl::RigidBody>();
    if (!mover.stats || !mover.body) {
        return std::nullopt;
    }
    return mover;
}
