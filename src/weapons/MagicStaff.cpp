/*
 * Creates a blast object centred on the wielder's body and plays the sound once the object exists.
 * The blast is placed once and not made a child of the wielder, so this code does not tie it to
 * the wielder's later movement.
 */
#include "weapons/MagicStaff.h"

#include "levelgen/RoomGeometry.h"
#include "scripts/DestroyGameobject.h"
#include "ui/Layers.h"
#include "ui/Tags.h"
#include "ui/Theme.h"
#include "weapons/AttackSource.h"

#include "quorl/CircleCollider.h"
#include "quorl/Sprite.h"

#include <vector>

namespace weapons {
namespace {

constexpr double BLAST_SECONDS = 0.4;
constexpr double BLAST_SCALE = 2.25;

} // namespace

void MagicStaff::Attack(double /*dx*/, double /*dy*/) {
    const auto source = AttackSource::Of(*this);
    if (!source) {
        return;
    }
    // The weapon's range is the collider's width in tiles: a range of 2 gives a radius of one
    // TILE_SIZE. The sprite starts with magic_24.png, the last of the 25 animation pictures
    // numbered from 0.
    const std::vector<std::shared_ptr<quorl::Component>> components{
        std::make_shared<quorl::CircleCollider>(source->stats->range * levelgen::TILE_SIZE * 0.5, true, 0.0, 0.0),
        source->stats,
        std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite("weapons/magicstaff/magic_24.png"), false, false, 3,
                                        0),
        std::make_shared<DestroyGameobject>(BLAST_SECONDS),
        AttackAnimation(120, "weapons/magicstaff/magic_", 25),
    };
    const auto blast = quorl::GameObject::CreateGlobalWithComponents<quorl::GameObject>(
        "magic", ui::tags::PlayerProjectile, static_cast<int>(ui::Layers::Doors), components);
    if (!blast) {
        return;
    }
    blast->Transform().position = source->wielder->RelativePosition() + quorl::Point{0.0, source->WielderOffsetY()};
    blast->Transform().scale = BLAST_SCALE;
    PlayAttackSound(*this);
}

} // namespace weapons
