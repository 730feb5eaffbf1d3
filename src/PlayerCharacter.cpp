/*
 * Assembles the player in one pass: animation frames first, since the animator needs them, then an
 * ordered list of components, then the object made from that list, and last a weapon attached as
 * its child. The weapon is a game object of its own, with its own transform, rather than one more
 * component of the player. Nothing built here is kept after the return, so each call gives an
 * independent player.
 */
#include "PlayerCharacter.h"

#include "scripts/CharacterStatsComponent.h"
#include "scripts/PickUpPotion.h"
#include "scripts/PickupWeapon.h"
#include "scripts/PlayerAttack.h"
#include "scripts/PlayerMovement.h"
#include "scripts/PlayerTakeDamage.h"
#include "scripts/UseGadget.h"
#include "ui/Layers.h"
#include "ui/Tags.h"
#include "ui/Theme.h"
#include "utils/StringUtils.h"
#include "weapons/WeaponFactory.h"

#include "quorl/Animator.h"
#include "quorl/AudioSource.h"
#include "quorl/CircleCollider.h"
#include "quorl/RigidBody.h"
#include "quorl/Sprite.h"

#include <map>
#include <vector>

namespace {

constexpr int BOMB_STOCK = 3;
// At 10 frames a second the four-frame idle and walking cycles last 0.4 seconds and the
// three-frame ghost cycle 0.3.
constexpr int ANIMATION_FPS = 10;
constexpr int PLAYER_ORDER_IN_LAYER = 100;
// Relative to the player, as the weapon is his child: 18 to the right and 10 down.
const quorl::Point WEAPON_POSITION{18, 10};

} // namespace

std::shared_ptr<quorl::GameObject> BuildPlayerCharacter(const std::string& weaponName) {
    // The keys are the state names by which the animator is switched, so renaming one means
    // changing the code that selects it too.
    const std::map<std::string, std::vector<std::string>> states{
        {"idle", utils::StringUtils::GetAnimation("tamblo/tamblo_idle_", 4)},
        {"walking", utils::StringUtils::GetAnimation("tamblo/tamblo_walk_", 4)},
        {"ghost", utils::StringUtils::GetAnimation("tamblo/tamblo_ghost_", 3)},
    };
    // Scripts run in this order every frame, and look-ups take the first component of a type.
    const std::vector<std::shared_ptr<quorl::Component>> components{
        std::make_shared<CharacterStatsComponent>(5.0, 1.0, 1.0, 1.0, false),
        std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite("tamblo/tamblo_idle_1.png"), false, false,
                                        ui::Layers::Objects, PLAYER_ORDER_IN_LAYER),
        std::make_shared<quorl::RigidBody>(2.0, 1.0, quorl::BodyType::dynamicBody, 25.0f),
        std::make_shared<PlayerMovement>(),
        std::make_shared<UseGadget>(BOMB_STOCK),
        std::make_shared<PickUpPotion>(),
        std::make_shared<PickupWeapon>(),
        std::make_shared<PlayerAttack>(),
        std::make_shared<PlayerTakeDamage>(),
        std::make_shared<quorl::Animator>(ANIMATION_FPS, states),
        // The feet: plates, potions and doors see this circle.
        std::make_shared<quorl::CircleCollider>(8.0, false, 0.0, 20.0, true),
        std::make_shared<quorl::AudioSource>("assets/music/tamblo_hurt.wav", false, false, 0.05, false),
    };
    auto player = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(components, "Tamblo", ui::tags::Player,
                                                                               ui::Layers::Objects);
    // Used without a null check: this relies on the factory falling back to the starting knife for
    // unknown names.
    const std::shared_ptr<quorl::GameObject> weapon = weapons::CreateWeapon(weaponName);
    weapon->Transform().position = WEAPON_POSITION;
    quorl::GameObject::AddChild(player, weapon);
    return player;
}
