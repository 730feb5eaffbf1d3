/*
 * Turns an aim into an arrow object: it gathers the components, creates the object, enters it,
 * then places and rotates it beside the wielder. The sound comes last, so an attack that stops
 * early is silent.
 */
#include "weapons/Bow.h"

#include "levelgen/Play.h"
#include "scripts/ProjectileMovement.h"
#include "ui/Layers.h"
#include "ui/Tags.h"
#include "ui/Theme.h"
#include "weapons/AttackSource.h"

#include "quorl/CircleCollider.h"
#include "quorl/RigidBody.h"
#include "quorl/Sprite.h"

#include <vector>

namespace weapons {

void Bow::Attack(double dx, double dy) {
    const auto source = AttackSource::Of(*this);
    if (!source) {
        return;
    }
    const std::vector<std::shared_ptr<quorl::Component>> components{
        std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite("weapons/arrow.png"), false, false, 0, 1),
        std::make_shared<ProjectileMovement>(dx, dy),
        std::make_shared<quorl::RigidBody>(2.0, 1.0, quorl::BodyType::dynamicBody, 0.0f),
        std::make_shared<quorl::CircleCollider>(5.0, true),
        source->stats,
    };
    const auto arrow = quorl::GameObject::CreateGlobalWithComponents<quorl::GameObject>(
        "Arrow", ui::tags::PlayerProjectile, static_cast<int>(ui::Layers::Doors), components);
    if (!arrow) {
        return;
    }
    levelgen::Enter(arrow, levelgen::Lies::OnItsOwn);
    // An aim of (1, 0) starts the arrow 30 to the right and 20 below the wielder's position, (0,
    // 1) level with it and (0, -1) 40 below.
    arrow->Transform().position = source->wielder->RelativePosition() + quorl::Point{30.0 * dx, 20.0 - 20.0 * dy};
    // An upward aim gives -90 + 90 = 0, so the picture is unturned when shooting up.
    arrow->Transform().rotation = AimDegrees(dx, dy) + 90.0;
    PlayAttackSound(*this);
}

} // namespace weapons
