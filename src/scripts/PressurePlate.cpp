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
    const auto plate = GameObject().lock();
    const auto presser = other ? other->GameObject().lock() : nullptr;
    if (!plate || !presser) {
        return;
    }
    // World positions: a presser that is not the room's child (an arrow, a fireball, a slash held
    // by its wielder) is measured where it really is.
    const double distance = utils::MathUtils::EuclideanDistance(
        WorldColliderCentre(*plate, plate->GetComponent<quorl::BoxCollider>().get()),
        WorldColliderCentre(*presser, other.get()));
    if (distance <= PRESS_DISTANCE) {
        if (!pressed) {
            Toggle(true);
        }
    } else if (pressed) {
        Toggle(false);
    }
}

void PressurePlate::Toggle(bool nowPressed) {
    pressed = nowPressed;
    QUORL_LOG(std::string(nowPressed ? "Activated" : "Deactivated") + " pressure plate with id: " + std::to_string(id));
    events::Send(events::PressurePlateToggledEvent{id, nowPressed});
    if (const auto plate = GameObject().lock()) {
        if (const auto sound = plate->GetComponent<quorl::AudioSource>()) {
            sound->Play(false);
        }
    }
}
