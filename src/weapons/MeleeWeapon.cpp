/*
 * Creates a slash and hangs it on the wielder as a child, which is why its position is an offset
 * and leaves out the wielder's own. The weapon's range sets the slash's collider radius, distance
 * and scale together.
 */
#include "weapons/MeleeWeapon.h"

#include "scripts/DestroyGameobject.h"
#include "scripts/FollowParent.h"
#include "ui/Layers.h"
#include "ui/Tags.h"
#include "ui/Theme.h"
#include "weapons/AttackSource.h"

#include "quorl/CircleCollider.h"
#include "quorl/Sprite.h"

#include <vector>

namespace weapons {
namespace {

constexpr double SLASH_SECONDS = 0.1;

// The slash's tag tells whose attack it is; a wielder that is neither enemy nor player passes its
// own tag on.
std::string SlashTag(const std::string& wielderTag) {
    if (wielderTag == ui::tags::Enemy) {
        return ui::tags::EnemyAttack;
    }
    if (wielderTag == ui::tags::Player) {
        return ui::tags::PlayerAttack;
    }
    return wielderTag;
}

} // namespace

void MeleeWeapon::Attack(double dx, double dy) {
    // A weapon lying on the floor has nobody to swing it.
    if (Parent().expired()) {
        // Leaving here keeps AttackSource::Of from logging an error for a weapon that simply has
        // no wielder.
        return;
    }
    const auto source = AttackSource::Of(*this);
    if (!source) {
        return;
    }
    const double range = source->stats->range;
    const std::vector<std::shared_ptr<quorl::Component>> components{
        std::make_shared<quorl::CircleCollider>(10.0 * range, true),
        source->stats,
        std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite("weapons/melee/attack_3.png"), false, false, 0, 0),
        std::make_shared<DestroyGameobject>(SLASH_SECONDS),
        AttackAnimation(60, "weapons/melee/attack_", 4),
        // The slash's trigger must stay where the slash is drawn while the wielder moves.
        std::make_shared<FollowParent>(),
    };
    const auto slash = quorl::GameObject::CreateGlobalWithComponents<quorl::GameObject>(
        "Slash", SlashTag(source->wielder->Tag()), static_cast<int>(ui::Layers::Objects), components);
    if (!slash) {
        return;
    }
    // With a range of 2, an aim of (1, 0) puts the slash 30 to the right at the body's height, and
    // (0, 1) puts it 30 above that height.
    slash->Transform().position = {15.0 * range * dx, source->WielderOffsetY() - 15.0 * range * dy};
    // A downward aim gives 90 - 90 = 0, so the picture is unturned when striking down.
    slash->Transform().rotation = AimDegrees(dx, dy) - 90.0;
    slash->Transform().scale = range;
    quorl::GameObject::AddChild(source->wielder, slash);
    PlayAttackSound(*this);
}

} // namespace weapons
