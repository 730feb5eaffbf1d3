/*
 * Turns held keys into a force on the player's body each frame and lets the body's force choose
 * animation and facing. OnStart has to find the stats first, since OnUpdate will not walk without
 * them. Separately, touching a door in a cleared room sends the event that asks for the
 * neighbouring room.
 */
#include "scripts/PlayerMovement.h"

#include "events/Events.h"
#include "events/Send.h"
#include "levelgen/Doors.h"
#include "levelgen/Play.h"
#include "levelgen/Room.h"
#include "scripts/PlayerTakeDamage.h"
#include "ui/Tags.h"
#include "utils/MathUtils.h"
#include "weapons/Weapon.h"

#include "quorl/Animator.h"
#include "quorl/Collider.h"
#include "quorl/Debug.h"
#include "quorl/GameObject.h"
#include "quorl/Input.h"
#include "quorl/RigidBody.h"
#include "quorl/Sprite.h"

#include <cmath>
#include <string>

namespace {

constexpr double WALKING_FORCE = 96.0;

double Held(quorl::Input::KeyCode key) { return quorl::Input::GetKey(key) ? 1.0 : 0.0; }

} // namespace

void PlayerMovement::OnStart() {
    const auto player = GameObject().lock();
    if (!player) {
        QUORL_LOG_ERROR("Player does not exist");
        return;
    }
    // Looked up once and kept; if it is null here, OnUpdate logs an error each frame instead of
    // walking.
    stats = player->GetComponent<CharacterStatsComponent>();
}

void PlayerMovement::SetSpeed(double x, double y) {
    direction = utils::MathUtils::ShortenDiagonal({x, y});
}

void PlayerMovement::OnUpdate() {
    using quorl::Input::KeyCode;
    const double y = Held(KeyCode::W) - Held(KeyCode::S);
    // Opposite keys held together cancel to 0.
    const double x = -Held(KeyCode::A) + Held(KeyCode::D);
    SetSpeed(x, y);

    const auto player = GameObject().lock();
    const auto body = player ? player->GetComponent<quorl::RigidBody>() : nullptr;
    if (!body) {
        return;
    }
    if (!stats) {
        QUORL_LOG_ERROR("Player missing stats component, cannot walk");
        return;
    }
    // With D held and a movementSpeed of 1.5 the force is (144, 0).
    body->AddForce(direction * (WALKING_FORCE * stats->movementSpeed));

    const auto animator = player->GetComponent<quorl::Animator>();
    if (!animator) {
        return;
    }
    // Read back from the body rather than taken from the keys, so other forces on it also count
    // for animation and facing.
    const quorl::Point force = body->Force();
    // The ghost state set at death has to last; without this test the next frame would replace it
    // with walking or idle.
    if (animator->CurrentState() != "ghost") {
        animator->CurrentState(force.Length() != 0.0 ? "walking" : "idle");
    }
    if (force.x != 0.0) {
        animator->FlipX(force.x < 0.0);
        Face(*player, force);
    }
}

void PlayerMovement::Face(quorl::GameObject& player, const quorl::Point& force) const {
    const auto weapon = player.GetChildOfType<weapons::Weapon>(false);
    const auto sprite = weapon ? weapon->GetComponent<quorl::Sprite>() : nullptr;
    if (!sprite) {
        return;
    }
    // The distance is taken without its sign, so facing left twice in a row leaves the weapon at
    // -20 instead of swinging it back to 20.
    const double reach = std::abs(weapon->Transform().position.x);
    const bool left = force.x < 0.0;
    weapon->Transform().position.x = left ? -reach : reach;
    sprite->FlipX(left);
}

void PlayerMovement::OnTriggerStay2D(std::shared_ptr<quorl::Collider> other) {
    const auto player = GameObject().lock();
    const auto touched = other ? other->GameObject().lock() : nullptr;
    if (!player || !touched) {
        QUORL_LOG_ERROR("GameObject is null");
        return;
    }
    if (touched->Tag() != ui::tags::Door) {
        return;
    }
    // The ghost haunts the room he died in: the death screen is shown there until the game is over.
    if (const auto damage = player->GetComponent<PlayerTakeDamage>(); damage && damage->Dead()) {
        return;
    }
    // A door reports the player whether or not the room is open; only a cleared room leads on.
    const auto room = levelgen::CurrentRoom();
    if (!room || !room->cleared) {
        return;
    }
    for (const levelgen::Door& door : levelgen::DOORS) {
        if (touched->Name() == door.name) {
            // The table's neighbour is a pointer to a member of Room, so the same rows serve every
            // room. If that link leads nowhere, the event carries null.
            events::Send(events::GoToRoomEvent{((*room).*door.neighbour).lock(), door.entry});
            return;
        }
    }
}
