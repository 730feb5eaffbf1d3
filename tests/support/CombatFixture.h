#pragma once

#include "GameFixture.h"
#include "LogCapture.h"

#include "scripts/CharacterStatsComponent.h"
#include "scripts/EnemyTakeDamage.h"
#include "scripts/WeaponStatsComponent.h"
#include "ui/Tags.h"
#include "ui/Theme.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"

#include "quorl/Animator.h"
#include "quorl/AudioSource.h"
#include "quorl/BehaviourScript.h"
#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"
#include "quorl/GameObject.h"
#include "quorl/RigidBody.h"
#include "quorl/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// Notes, in every update, the force its object's rigid body has pending at that moment: placed
// after the script under test, it sees what that script handed to the body in the same frame.
class ForceProbe : public quorl::BehaviourScript {
public:
    void OnUpdate() override {
        const auto owner = GameObject().lock();
        const auto body = owner ? owner->GetComponent<quorl::RigidBody>() : nullptr;
        if (body) {
            forces.push_back(body->Force());
        }
    }
    quorl::Point Last() const { return forces.empty() ? quorl::Point{} : forces.back(); }

    std::vector<quorl::Point> forces;
};

// A weapon that only writes down the directions it is asked to attack in.
class RecordingWeapon : public weapons::Weapon {
public:
    RecordingWeapon() : weapons::Weapon("Recorder", ui::tags::Weapon, 3) {}
    void Attack(double dx, double dy) override { attacks.push_back({dx, dy}); }

    std::vector<quorl::Point> attacks;
};

// Small fights in one room: characters with the stats, bodies and colliders that the game gives
// them, made from the scripts a test names.
class CombatFixture : public GameFixture {
protected:
    using Components = std::vector<std::shared_ptr<quorl::Component>>;

    static std::shared_ptr<CharacterStatsComponent> Stats(double hp, double attackDamage = 1.0,
                                                          double movementSpeed = 1.0, double attackSpeed = 1.0,
                                                          bool dealsContactDamage = false) {
        return std::make_shared<CharacterStatsComponent>(hp, attackDamage, movementSpeed, attackSpeed,
                                                         dealsContactDamage);
    }
    static std::shared_ptr<quorl::RigidBody> Body(float damping = 0.0f, double mass = 2.0) {
        return std::make_shared<quorl::RigidBody>(mass, 1.0, quorl::BodyType::dynamicBody, damping);
    }
    // The player's feet circle: solid, 20 px below its position, reported to the touched object.
    static std::shared_ptr<quorl::CircleCollider> Feet() {
        return std::make_shared<quorl::CircleCollider>(8.0, false, 0.0, 20.0, true);
    }

    // A character of the current room with the given components, holding `weapon` (when given) as
    // its child at `grip`, the weapon also in the room's list and the scene.
    std::shared_ptr<quorl::GameObject> SpawnWielder(const std::string& tag, quorl::Point position,
                                                    const Components& components,
                                                    const std::shared_ptr<weapons::Weapon>& weapon = nullptr,
                                                    quorl::Point grip = {18.0, 10.0}) {
        const auto wielder = SpawnInRoom(tag == ui::tags::Player ? "Tamblo" : tag, tag, position, components);
        if (weapon) {
            Hold(wielder, weapon, grip);
        }
        return wielder;
    }
    static void Hold(const std::shared_ptr<quorl::GameObject>& wielder, const std::shared_ptr<weapons::Weapon>& weapon,
                     quorl::Point grip) {
        weapon->Transform().position = grip;
        quorl::GameObject::AddChild(wielder, weapon);
        GameManager::Instance()->LevelData().currentRoom->gameObjects.push_back(weapon);
        Engine().PeekScene()->Contents().push_back(weapon);
    }

    // A knight of the first floor as the enemy factory makes it, as far as fighting goes: its stats,
    // a dynamic body, its themed collider (solid, reporting), the damage script, and its sword.
    std::shared_ptr<quorl::GameObject> SpawnKnight(quorl::Point position, double hp = 3.0) {
        auto sword = std::make_shared<weapons::MeleeWeapon>("Knight sword", ui::tags::Weapon, 3);
        quorl::GameObject::AddComponent(
            sword,
            std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite("weapons/Knight_sword.png"), false, false, 0, 100));
        quorl::GameObject::AddComponent(sword, std::make_shared<WeaponStatsComponent>(1.0, 2.0, 1.5));
        quorl::GameObject::AddComponent(
            sword, std::make_shared<quorl::AudioSource>("assets/music/melee_attack.wav", false, false, 0.08, false));
        return SpawnWielder(ui::tags::Enemy, position,
                            {Stats(hp, 1.0, 250.0, 1.0), Body(10.0f),
                             ui::theme::ThemedCollider("enemies/knight.collider"), std::make_shared<EnemyTakeDamage>()},
                            sword, {18.0, 1.0});
    }
    // Something that hurts on touch: a trigger box carrying `damage`, and character stats when
    // `attackDamage` is given.
    std::shared_ptr<quorl::GameObject> SpawnHazard(const std::string& tag, quorl::Point position, double damage,
                                                   double attackDamage = -1.0, double size = 40.0) {
        Components components{std::make_shared<quorl::BoxCollider>(size, size, true),
                              std::make_shared<WeaponStatsComponent>(damage, 0.0, 0.0)};
        if (attackDamage >= 0.0) {
            components.push_back(Stats(5.0, attackDamage));
        }
        return SpawnInRoom("Hazard", tag, position, components);
    }

    // The player as the game makes it, as far as walking and fighting go: its stats, its body, the
    // given scripts, an animator that steps every frame, and its feet circle; holding `weapon`.
    std::shared_ptr<quorl::GameObject> SpawnPlayer(quorl::Point position, const Components& scripts,
                                                   const std::shared_ptr<weapons::Weapon>& weapon = nullptr) {
        playerStats = Stats(5.0);
        Components components{playerStats,
                              std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite("tamblo/tamblo_idle_1.png"),
                                                              false, false, 3, 100),
                              std::make_shared<quorl::RigidBody>(2.0, 1.0, quorl::BodyType::dynamicBody, 25.0f)};
        components.insert(components.end(), scripts.begin(), scripts.end());
        playerAnimator = std::make_shared<quorl::Animator>(
            1000, std::map<std::string, std::vector<std::string>>{
                      {"idle", {ui::theme::ThemedSprite("tamblo/tamblo_idle_0.png")}},
                      {"walking", {ui::theme::ThemedSprite("tamblo/tamblo_walk_0.png")}},
                      {"ghost", {ui::theme::ThemedSprite("tamblo/tamblo_ghost_0.png")}}});
        components.push_back(playerAnimator);
        components.push_back(Feet());
        return SpawnWielder(ui::tags::Player, position, components, weapon);
    }

    // Those of the last player spawned.
    std::shared_ptr<CharacterStatsComponent> playerStats;
    std::shared_ptr<quorl::Animator> playerAnimator;
};

} // namespace testsupport
