/*
 * Assembles a flying projectile from a picture, a movement script, a physics body, a collider and
 * its damage, and enters it into play. The caller places and turns the returned object, as
 * DragonMovement does.
 */
#include "scripts/EnemyProjectile.h"

#include "levelgen/Play.h"
#include "scripts/ProjectileMovement.h"
#include "scripts/WeaponStatsComponent.h"
#include "ui/Layers.h"
#include "ui/Tags.h"
#include "ui/Theme.h"

#include "quorl/CircleCollider.h"
#include "quorl/RigidBody.h"
#include "quorl/Sprite.h"

#include <vector>

namespace {

constexpr double PROJECTILE_MASS = 2.0;

} // namespace

// The damage is fixed at the moment of the shot: a later change to the shooter's stats does not
// reach a projectile in flight.
std::shared_ptr<quorl::GameObject> EnemyProjectile::Create(const std::string& name, const std::string& picture,
                                                           quorl::Point direction, double radius, double damage) {
    auto projectile = quorl::GameObject::CreateGlobalWithComponents<quorl::GameObject>(
        name, ui::tags::EnemyProjectile, static_cast<int>(ui::Layers::Objects),
        std::vector<std::shared_ptr<quorl::Component>>{
            std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite(picture), false, false, 0, 10),
            std::make_shared<ProjectileMovement>(direction.x, direction.y, true),
            std::make_shared<quorl::RigidBody>(PROJECTILE_MASS, 1.0, quorl::BodyType::dynamicBody, 0.0f),
            std::make_shared<quorl::CircleCollider>(radius, true),
            std::make_shared<WeaponStatsComponent>(damage, 0.0, 0.0)});
    // A projectile that could not be made is not entered, and the null goes on to the caller, who
    // has to check for it.
    if (projectile) {
        levelgen::Enter(projectile, levelgen::Lies::OnItsOwn);
    }
    return projectile;
}
