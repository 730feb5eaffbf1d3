/*
 * Builds a floor plate and turns the contacts reported to it into press and release events. A
 * contact from a feedback-giving collider adds that collider to the set of pressers, Held measures
 * the whole set against the plate, and Toggle runs only when the answer differs from the stored
 * state. Nothing is polled between contacts, so the state changes only inside a contact callback.
 */
#include "scripts/PressurePlate.h"

#include "events/Events.h"
#include "events/Send.h"
#include "ui/Layers.h"
#include "ui/Tags.h"
#include "ui/Theme.h"
#include "utils/MathUtils.h"

#include "quorl/AudioSource.h"
#include "quorl/BoxCollider.h"
#include "quorl/Debug.h"
#include "quorl/Sprite.h"

#include <string>

namespace {

constexpr double PLATE_SIZE = 24.0;
constexpr char PLATE_PICTURE[] = "room/decorations/pressure_plate.png";

quorl::Point WorldColliderCentre(const quorl::GameObject& object, const quorl::Collider* collider) {
    const quorl::Point world = object.RelativePosition();
    return collider ? quorl::Point{world.x + collider->OffsetX(), world.y + collider->OffsetY()} : world;
}

} // namespace

std::shared_ptr<quorl::GameObject> PressurePlate::Create(int id, quorl::Point position) {
    auto plate = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(
        {std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite(PLATE_PICTURE), false, false, 0, 10),
         std::make_shared<quorl::BoxCollider>(PLATE_SIZE, PLATE_SIZE, true), std::make_shared<PressurePlate>(id),
         std::make_shared<quorl::AudioSource>("assets/music/pressureplate.wav", false, false, 0.1, false)},
        "Pressure plate", ui::tags::Decoration, ui::Layers::Floor);
    plate->Transform().position = position;
    return plate;
}

void PressurePlate::OnTriggerStay2D(std::shared_ptr<quorl::Collider> other) {
    // Only colliders giving feedback weigh on the plate: arrows, fireballs, slashes and explosions
    // cross it unheard.
    const auto plate = GameObject().lock();
    if (!plate || !other || !other->GivesFeedback()) {
        return;
    }
    // A collider that stays is reported repeatedly; the set orders its entries by ownership, so
    // inserting the same one again adds nothing.
    pressers.insert(other);
    const bool held = Held(*plate);
    if (held != pressed) {
        Toggle(held);
    }
}

// The limit is inclusive: a collider centre 9 pixels across and 12 down is exactly 15 away and
// presses the plate, while 10 and 12 give about 15.6 and do not.
bool PressurePlate::Held(const quorl::GameObject& plate) {
    const quorl::Point centre = WorldColliderCentre(plate, plate.GetComponent<quorl::BoxCollider>().get());
    bool held = false;
    for (auto entry = pressers.begin(); entry != pressers.end();) {
        const auto collider = entry->lock();
        const auto presser = collider ? collider->GameObject().lock() : nullptr;
        if (!presser) {
            // erase returns the following entry, so only living pressers reach the increment
            // below. The loop also runs on after a hit, so that it drops every vanished presser.
            entry = pressers.erase(entry);
            continue;
        }
        // World positions: a presser need not be the room's child.
        held = held ||
               utils::MathUtils::EuclideanDistance(centre, WorldColliderCentre(*presser, collider.get())) <= PRESS_DISTANCE;
        ++entry;
    }
    return held;
}

void PressurePlate::Toggle(bool nowPressed) {
    // Stored before the event goes out, so the plate's own state already agrees with what
    // listeners are told.
    pressed = nowPressed;
    QUORL_LOG(std::string(nowPressed ? "Activated" : "Deactivated") + " pressure plate with id: " + std::to_string(id));
    events::Send(events::PressurePlateToggledEvent{id, nowPressed});
    if (const auto plate = GameObject().lock()) {
        if (const auto sound = plate->GetComponent<quorl::AudioSource>()) {
            sound->Play(false);
        }
    }
}
