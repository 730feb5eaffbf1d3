/*
 * Turns rows of the content tables and a floor number into enemies and the boss. GenEnemy draws a
 * row, lets BuildEnemy assemble the object according to the row's name, and then looks for a free
 * place; GenBoss uses a fixed row and a fixed place. Both pass their row through ScaledStats, so
 * growth by floor is applied to character stats in one spot. Calls that share the same `usedBoxes`
 * keep their enemies apart, because each placed enemy leaves its box there for the next search.
 */
#include "levelgen/EnemyFactory.h"

#include "levelgen/DataTables.h"
#include "levelgen/RoomGeometry.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/DragonMovement.h"
#include "scripts/EnemyMovement.h"
#include "scripts/EnemyTakeDamage.h"
#include "scripts/KnightMovement.h"
#include "scripts/MorvekDralAttacks.h"
#include "scripts/SlimeMovement.h"
#include "scripts/WeaponStatsComponent.h"
#include "ui/Layers.h"
#include "ui/Tags.h"
#include "ui/Theme.h"
#include "utils/RandomHelper.h"
#include "utils/StringUtils.h"
#include "weapons/MeleeWeapon.h"

#include "quorl/Animator.h"
#include "quorl/AudioSource.h"
#include "quorl/BoxCollider.h"
#include "quorl/RigidBody.h"
#include "quorl/Sprite.h"

#include <cstdlib>
#include <map>
#include <string>

namespace levelgen {

namespace {

// With four frames per animation, a cycle lasts 0.4 seconds.
constexpr int ANIMATION_FPS = 10;
constexpr int ANIMATION_FRAMES = 4;

using Components = std::vector<std::shared_ptr<quorl::Component>>;

// One factor multiplies all four numbers, while the contact-damage flag passes unchanged. On floor
// 1 the factor is 1.0 and the table values hold; on floor 3 it is 1.4, so a base value of 100
// becomes 140.
std::shared_ptr<CharacterStatsComponent> ScaledStats(const EnemyStats& row, int level) {
    const double factor = EnemyFactory::LevelFactor(level);
    return std::make_shared<CharacterStatsComponent>(row.hp * factor, row.attackDamage * factor,
                                                     row.movementSpeed * factor, row.attackSpeed * factor,
                                                     row.dealsContactDamage);
}

std::shared_ptr<quorl::Sprite> ThemedSpriteOf(const std::string& path) {
    return std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite(path), false, false, 0, 0);
}

std::shared_ptr<quorl::RigidBody> DynamicBody(double mass, float damping) {
    return std::make_shared<quorl::RigidBody>(mass, 1.0, quorl::BodyType::dynamicBody, damping);
}

// Both prefixes must have ANIMATION_FRAMES pictures. The "idle" key has to stay, as AddAnimator
// selects that state by name.
std::shared_ptr<quorl::Animator> IdleAndWalking(const std::string& idlePrefix, const std::string& walkPrefix) {
    const std::map<std::string, std::vector<std::string>> states{
        {"idle", utils::StringUtils::GetAnimation(idlePrefix, ANIMATION_FRAMES)},
        {"walking", utils::StringUtils::GetAnimation(walkPrefix, ANIMATION_FRAMES)},
    };
    return std::make_shared<quorl::Animator>(ANIMATION_FPS, states);
}

// Attaches the animator before choosing its state, so the switch happens on an animator that
// already belongs to an object with a sprite.
void AddAnimator(const std::shared_ptr<quorl::GameObject>& object, const std::shared_ptr<quorl::Animator>& animator) {
    quorl::GameObject::AddComponent(object, animator);
    animator->CurrentState("idle");
}

// The knight's own sword: the enemy weapon row, unscaled, held at the knight's side.
void GiveSword(const std::shared_ptr<quorl::GameObject>& knight) {
    // Needs at least one row in the table, since front on an empty vector is undefined.
    const WeaponStats row = enemyWeapons.front();
    auto sword = std::make_shared<weapons::MeleeWeapon>("KnightSword", ui::tags::Weapon, ui::Layers::Objects);
    quorl::GameObject::AddComponent(sword, ThemedSpriteOf(row.sprite));
    quorl::GameObject::AddComponent(sword,
                                    std::make_shared<WeaponStatsComponent>(row.damage, row.range, row.attackSpeed));
    quorl::GameObject::AddComponent(sword, std::make_shared<quorl::AudioSource>(row.sound, false, false, 0.08, false));
    sword->Transform().position = {18, 1};
    // Attached last, when the sword already has its picture, stats, sound and place. The position
    // is relative to the knight, so the sword moves along with it.
    quorl::GameObject::AddChild(knight, sword);
}

// The row's name selects the parts and must match the strings here exactly. A row with another
// name would get only the common components: no body, collider, movement or animator. A new kind
// in the table therefore needs a branch of its own.
std::shared_ptr<quorl::GameObject> BuildEnemy(const EnemyStats& row, int level) {
    // Made anew on each call, so two enemies of the same kind never share hit points.
    const Components common{ScaledStats(row, level), ThemedSpriteOf(row.sprite), std::make_shared<EnemyTakeDamage>()};
    // The knight comes first because its full component list is ready before the object is
    // created; the other kinds are created with the common parts and extended afterwards.
    if (row.name == "Knight") {
        // Copies the pointers, not the components behind them, so the stats and sprite are still
        // the ones made above.
        Components components = common;
        components.push_back(DynamicBody(2.0, 30.0f));
        components.push_back(ui::theme::ThemedCollider("enemies/knight.collider"));
        components.push_back(std::make_shared<KnightMovement>());
        auto knight = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(components, row.name,
                                                                                  ui::tags::Enemy, ui::Layers::Objects);
        GiveSword(knight);
        AddAnimator(knight, IdleAndWalking("enemies/knight_f_idle_anim_f", "enemies/knight_f_run_anim_f"));
        return knight;
    }
    auto enemy = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(common, row.name, ui::tags::Enemy,
                                                                              ui::Layers::Objects);
    if (row.name == "Slime") {
        // Same mass as the knight and dragon but a third of their damping, so a push carries a
        // slime farther.
        quorl::GameObject::AddComponent(enemy, DynamicBody(2.0, 10.0f));
        quorl::GameObject::AddComponent(enemy, ui::theme::ThemedCollider("enemies/swampy.collider"));
        quorl::GameObject::AddComponent(
            enemy, std::make_shared<quorl::AudioSource>("assets/music/slime_move.wav", false, false, 0.05, false));
        quorl::GameObject::AddComponent(enemy, std::make_shared<SlimeMovement>());
        AddAnimator(enemy, std::make_shared<quorl::Animator>(ANIMATION_FPS, utils::StringUtils::GetAnimationAsSprites(
                                                                                "enemies/swampy_idle_anim_f",
                                                                                ANIMATION_FRAMES)));
    } else if (row.name == "Dragon") {
        quorl::GameObject::AddComponent(enemy, DynamicBody(2.0, 30.0f));
        quorl::GameObject::AddComponent(enemy, ui::theme::ThemedCollider("enemies/lizard.collider"));
        quorl::GameObject::AddComponent(enemy, std::make_shared<DragonMovement>());
        quorl::GameObject::AddComponent(
            enemy, std::make_shared<quorl::AudioSource>("assets/music/fireball.wav", false, false, 0.1, false));
        AddAnimator(enemy, IdleAndWalking("enemies/lizard_f_idle_anim_f", "enemies/lizard_f_run_anim_f"));
    }
    return enemy;
}

} // namespace

std::shared_ptr<quorl::GameObject> EnemyFactory::GenEnemy(std::vector<AABB>& usedBoxes, int level) {
    // The kind comes from rand, which the floor's seed drives, before any other draw.
    const EnemyStats row = enemyOptions.at(static_cast<std::size_t>(std::rand()) % enemyOptions.size());
    // Built before a place is known; if the search then fails, this object is given up and the
    // caller gets none.
    std::shared_ptr<quorl::GameObject> enemy = BuildEnemy(row, level);
    // The search works in tiles. Taking the enemy's size off ROOM_TILES leaves space for its whole
    // box: a knight two tiles high gets ROOM_TILES - 2 as its vertical limit.
    const quorl::Point place = RandomHelper::Instance().RandomPositionBasedOnAABBIntersection(
        usedBoxes, row.width, row.height, ROOM_TILES - row.width, ROOM_TILES - row.height, PLACEMENT_ATTEMPTS);
    // Failure is marked in x alone. It must be tested before the conversion to pixels, which would
    // alter the marker.
    if (place.x == RandomHelper::NO_PLACE) {
        return nullptr;
    }
    enemy->Transform().position = place * TILE_SIZE;
    return enemy;
}

// Takes no `usedBoxes`: the boss neither looks for a free place nor reserves one, so whoever fills
// its room must keep the spot clear.
std::shared_ptr<quorl::GameObject> EnemyFactory::GenBoss(int level) {
    const EnemyStats& row = bossOptions;
    // The floor number enters twice, as the growth factor in the stats and unscaled as the
    // argument of MorvekDralAttacks.
    const Components components{
        ScaledStats(row, level),
        ThemedSpriteOf("enemies/King_Idle_0.png"),
        std::make_shared<quorl::BoxCollider>(55, 85, false, 0, 36, true),
        ui::theme::ThemedCollider("enemies/King.collider"),
        DynamicBody(5.0, 20.0f),
        std::make_shared<EnemyTakeDamage>(),
        std::make_shared<EnemyMovement>(),
        std::make_shared<MorvekDralAttacks>(level),
    };
    // The separate tag matters to look-ups: code that searches for Enemy objects must ask for the
    // boss as well, as KillAllEnemiesCommand does.
    auto boss = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(components, row.name, ui::tags::Boss,
                                                                             ui::Layers::Objects);
    AddAnimator(boss, IdleAndWalking("enemies/King_Idle_", "enemies/King_Walk_"));
    // Horizontally centred and 64 pixels north of the room's centre, since y grows downwards.
    boss->Transform().position = {0, -64};
    boss->Transform().scale = 3.0;
    return boss;
}

} // namespace levelgen
