/*
 * Exchanges the player's weapon for one lying in the room when the two touch. The trigger handler
 * starts a cooldown, finds the held weapon, then swaps parents, pick-up collider and positions.
 * OnUpdate runs the cooldown out, and until then further touches are ignored.
 */
#include "scripts/PickupWeapon.h"

#include "levelgen/Play.h"
#include "ui/Tags.h"

#include "quorl/CircleCollider.h"
#include "quorl/Debug.h"
#include "quorl/GameObject.h"
#include "quorl/Time.h"

#include <vector>

namespace {

constexpr quorl::Point GRIP{20.0, 0.0};

} // namespace

void PickupWeapon::OnUpdate() {
    if (!onCooldown) {
        return;
    }
    cooldownElapsed += quorl::Time::ScaledDeltaTime();
    if (cooldownElapsed > COOLDOWN_SECONDS) {
        onCooldown = false;
        cooldownElapsed = 0.0;
    }
}

void PickupWeapon::OnTriggerEnter2D(std::shared_ptr<quorl::Collider> other) {
    const auto player = GameObject().lock();
    const auto touched = other ? other->GameObject().lock() : nullptr;
    if (!player || !touched) {
        QUORL_LOG_ERROR("GameObject is null");
        return;
    }
    // The old body of a weapon just picked up may still report its moved collider until the
    // world is rebuilt; the cooldown absorbs that second touch.
    if (touched->Tag() != ui::tags::Weapon || onCooldown) {
        return;
    }
    // Set before the remaining checks, so a touch that ends without a swap also blocks pick-ups
    // for the cooldown.
    onCooldown = true;

    std::shared_ptr<quorl::GameObject> held;
    const std::vector<std::shared_ptr<quorl::GameObject>> children = player->Children();
    // Searched from the back: of several children tagged as weapons, the last one counts as held.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (*child && (*child)->Tag() == ui::tags::Weapon) {
            held = *child;
            break;
        }
    }
    if (!held) {
        return;
    }
    const auto room = levelgen::CurrentRoom();
    if (!room || !room->roomObject) {
        QUORL_LOG_ERROR("No current room to lay the weapon down in");
        return;
    }
    player->RemoveChild(held);
    quorl::GameObject::AddChild(room->roomObject, held);
    room->roomObject->RemoveChild(touched);
    quorl::GameObject::AddChild(player, touched);

    // The circle collider moves to the weapon laid down, which can then be picked up in turn.
    if (const auto pickUpCollider = touched->GetComponent<quorl::CircleCollider>()) {
        quorl::GameObject::AddComponent(held, pickUpCollider);
        touched->RemoveComponent(pickUpCollider);
    }
    // The floor position must be read before the next line overwrites it with the grip.
    held->Transform().position = touched->Transform().position;
    touched->Transform().position = GRIP;
}
