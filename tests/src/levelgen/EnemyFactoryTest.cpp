/*
 * Checks what EnemyFactory builds: stats scaled by floor level, the components in their exact
 * order, and the knight's sword as a child object. GenEnemy picks the kind by itself from the rand
 * sequence, so the tests call it through EnemyOfKind until the wanted one turns up. The boss comes
 * from GenBoss and has its own component order and fixed placement. The last tests cover a room
 * with no space left and repeatability under one seed.
 */
#include "GameFixture.h"

#include "levelgen/AABB.h"
#include "levelgen/DataTables.h"
#include "levelgen/EnemyFactory.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/DragonMovement.h"
#include "scripts/EnemyMovement.h"
#include "scripts/EnemyTakeDamage.h"
#include "scripts/KnightMovement.h"
#include "scripts/MorvekDralAttacks.h"
#include "scripts/SlimeMovement.h"
#include "scripts/WeaponStatsComponent.h"
#include "weapons/Weapon.h"

#include "quorl/Animator.h"
#include "quorl/AudioSource.h"
#include "quorl/BoxCollider.h"
#include "quorl/Collider.h"
#include "quorl/RigidBody.h"
#include "quorl/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using levelgen::EnemyFactory;

class EnemyFactoryTest : public testsupport::GameFixture {};

using Check = std::function<bool(const quorl::Component&)>;
template <typename T>
Check Is() {
    // The pointer form of dynamic_cast gives null on a mismatch instead of throwing. It also
    // accepts derived classes, so a check for a base such as Collider passes for any kind of
    // collider.
    return [](const quorl::Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
}

// Walks the components in order against the expected kinds.
void ExpectComponents(const quorl::GameObject& object, const std::vector<Check>& expected) {
    const auto components = object.GetComponents<quorl::Component>();
    // Must stop here on a mismatch, because the loop uses the expected size to index the
    // components found.
    ASSERT_EQ(components.size(), expected.size()) << object.Name();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(expected[i](*components[i])) << object.Name() << " component " << i;
    }
}

// The first enemy of the wanted kind that the seeded rand sequence gives.
std::shared_ptr<quorl::GameObject> EnemyOfKind(const std::string& kind, int level) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A fresh list for each attempt, so enemies of earlier attempts take up no space and
        // cannot make a later one fail.
        std::vector<levelgen::AABB> boxes;
        auto enemy = EnemyFactory::GenEnemy(boxes, level);
        if (enemy && enemy->Name() == kind) {
            return enemy;
        }
    }
    // Reached only when 100 attempts gave no such enemy. Callers assert on the result before using
    // it.
    return nullptr;
}

TEST_F(EnemyFactoryTest, StatsGrowWithTheFloorButTheKnightsSwordDoesNot) {
    // Ties each object name to its row by index, so reordering enemyOptions breaks this map as
    // well as the table test.
    const std::map<std::string, const levelgen::EnemyStats*> rows{{"Slime", &levelgen::enemyOptions[0]},
                                                                  {"Knight", &levelgen::enemyOptions[1]},
                                                                  {"Dragon", &levelgen::enemyOptions[2]}};
    for (const int level : {1, 3, 6}) {
        // Each floor above the first adds a fifth of the base value: level 1 gives 1.0, level 3
        // gives 1.4 and level 6 gives 2.0.
        const double factor = 1.0 + 0.2 * (level - 1);
        for (const auto& [kind, row] : rows) {
            SCOPED_TRACE(kind + " level " + std::to_string(level));
            const auto enemy = EnemyOfKind(kind, level);
            ASSERT_NE(enemy, nullptr);
            const auto stats = enemy->GetComponent<CharacterStatsComponent>();
            EXPECT_DOUBLE_EQ(stats->hp, row->hp * factor);
            EXPECT_DOUBLE_EQ(stats->attackDamage, row->attackDamage * factor);
            EXPECT_DOUBLE_EQ(stats->movementSpeed, row->movementSpeed * factor);
            EXPECT_DOUBLE_EQ(stats->attackSpeed, row->attackSpeed * factor);
            // A flag, so it is copied from the row and not scaled.
            EXPECT_EQ(stats->dealsContactDamage, row->dealsContactDamage);
            EXPECT_EQ(enemy->Tag(), "Enemy");
            EXPECT_EQ(enemy->Layer(), 3);
            if (kind == "Knight") {
                ASSERT_EQ(enemy->Children().size(), 1u);
                const auto sword = enemy->Children().front();
                EXPECT_EQ(sword->Name(), "KnightSword");
                EXPECT_EQ(sword->Tag(), "Weapon");
                EXPECT_EQ(sword->Transform().position.x, 18.0);
                EXPECT_EQ(sword->Transform().position.y, 1.0);
                EXPECT_NE(enemy->GetChildOfType<weapons::Weapon>(false), nullptr);
                // Compared with the plain table value at each level, so even on level 6, where the
                // knight's own stats double, the sword's damage stays the same.
                EXPECT_DOUBLE_EQ(sword->GetComponent<WeaponStatsComponent>()->damage, levelgen::enemyWeapons[0].damage);
            } else {
                EXPECT_TRUE(enemy->Children().empty());
            }
        }
    }
    const auto boss = EnemyFactory::GenBoss(3);
    // Level 3 gives 1.0 + 0.2 * 2 = 1.4, so the boss follows the same growth as ordinary enemies.
    EXPECT_DOUBLE_EQ(boss->GetComponent<CharacterStatsComponent>()->hp, levelgen::bossOptions.hp * 1.4);
}

TEST_F(EnemyFactoryTest, ComponentOrderPerKind) {
    const auto knight = EnemyOfKind("Knight", 1);
    const auto slime = EnemyOfKind("Slime", 1);
    const auto dragon = EnemyOfKind("Dragon", 1);
    // The three pointers are dereferenced below, so a kind that never turned up has to end the
    // test here.
    ASSERT_TRUE(knight && slime && dragon);
    // The shared start of the three ordinary kinds. The lambda below appends the rest to a copy,
    // leaving this list unchanged for the next kind.
    const std::vector<Check> common{Is<CharacterStatsComponent>(), Is<quorl::Sprite>(), Is<EnemyTakeDamage>()};
    auto with = [&](std::vector<Check> more) {
        std::vector<Check> all = common;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    ExpectComponents(
        *knight, with({Is<quorl::RigidBody>(), Is<quorl::Collider>(), Is<KnightMovement>(), Is<quorl::Animator>()}));
    // Slime and dragon both have an AudioSource but on different sides of their movement script:
    // before it for the slime, after it for the dragon.
    ExpectComponents(*slime, with({Is<quorl::RigidBody>(), Is<quorl::Collider>(), Is<quorl::AudioSource>(),
                                   Is<SlimeMovement>(), Is<quorl::Animator>()}));
    ExpectComponents(*dragon, with({Is<quorl::RigidBody>(), Is<quorl::Collider>(), Is<DragonMovement>(),
                                    Is<quorl::AudioSource>(), Is<quorl::Animator>()}));
    EXPECT_EQ(knight->GetComponent<quorl::Animator>()->CurrentState(), "idle");

    const auto boss = EnemyFactory::GenBoss(1);
    // The boss does not begin with the common three: its colliders and body come before
    // EnemyTakeDamage, so the whole list is written out. The BoxCollider and the following
    // Collider are two separate components.
    ExpectComponents(*boss, {Is<CharacterStatsComponent>(), Is<quorl::Sprite>(), Is<quorl::BoxCollider>(),
                             Is<quorl::Collider>(), Is<quorl::RigidBody>(), Is<EnemyTakeDamage>(), Is<EnemyMovement>(),
                             Is<MorvekDralAttacks>(), Is<quorl::Animator>()});
    EXPECT_EQ(boss->Tag(), "Boss");
    EXPECT_EQ(boss->Transform().scale, 3.0);
    EXPECT_EQ(boss->Transform().position.x, 0.0);
    EXPECT_EQ(boss->Transform().position.y, -64.0);
    EXPECT_EQ(boss->GetComponent<quorl::Animator>()->CurrentState(), "idle");
}

TEST_F(EnemyFactoryTest, FullRoomGivesNoEnemyAndKeepsItsBoxes) {
    // One box that leaves no free place for an enemy.
    std::vector<levelgen::AABB> boxes{levelgen::AABB(-10, -10, 20, 20)};
    EXPECT_EQ(EnemyFactory::GenEnemy(boxes, 1), nullptr);
    // A failed attempt must not leave a box behind for an enemy that does not exist.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(EnemyFactoryTest, SameRandSeedGivesTheSameKinds) {
    const auto kinds = [] {
        std::vector<std::string> names;
        for (int i = 0; i < 12; ++i) {
            std::vector<levelgen::AABB> boxes;
            // Dereferences the result without a check, which relies on an empty box list always
            // leaving space for an enemy.
            names.push_back(EnemyFactory::GenEnemy(boxes, 1)->Name());
        }
        return names;
    };
    std::srand(77);
    const auto first = kinds();
    // Seeding again restarts the sequence. Without it the second run would carry on from where the
    // first stopped drawing.
    std::srand(77);
    EXPECT_EQ(kinds(), first);
}

} // namespace
