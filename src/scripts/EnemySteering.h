#pragma once

#include "scripts/CharacterStatsComponent.h"

#include "quorl/Animator.h"
#include "quorl/Component.h"
#include "quorl/GameObject.h"
#include "quorl/Point.h"
#include "quorl/RigidBody.h"

#include <memory>
#include <optional>

// The geometry the enemies steer by. Positions are y-down pixels; the vectors handed to rigid
// bodies are y-up.
class EnemySteering {
public:
    // What every enemy script moves with; all of it present.
    struct Mover {
        std::shared_ptr<quorl::GameObject> self;
        std::shared_ptr<quorl::GameObject> player;
        std::shared_ptr<CharacterStatsComponent> stats;
        std::shared_ptr<quorl::RigidBody> body;
    };
    // The script's object with its stats and body, and the player; null while any is missing
    // (no player between runs, an object being destroyed).
    static std::optional<Mover> Gather(const quorl::Component& script);

    // From `from` to `to`, y-up.
    static quorl::Point Toward(const quorl::Point& from, const quorl::Point& to);
    // The object's position in its parent's frame plus the offsets of its first collider.
    static quorl::Point LocalColliderCentre(const quorl::GameObject& object);
    // Along `direction`, as long as `direction` itself but no longer than `speed`; null for a zero
    // direction, where there is nowhere to go.
    static std::optional<quorl::Point> Desired(const quorl::Point& direction, double speed);
    // Hands the body the force that walks from `self` toward `target` at up to `speed`, every frame
    // and not divided by time; returns it, or null when the two stand on one spot.
    static std::optional<quorl::Point> Chase(const quorl::GameObject& self, const quorl::GameObject& target,
                                             double speed, quorl::RigidBody& body);
    // "walking" while a force is applied, else "idle".
    static void ShowWalking(quorl::Animator& animator, const quorl::Point& applied);
    // Faces the way the force points; a force straight up or down keeps the facing.
    static void Face(quorl::Animator& animator, const quorl::Point& applied);
};
