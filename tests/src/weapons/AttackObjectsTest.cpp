/*
 * Checks the objects that weapons create when they attack: a slash parented to its wielder, an
 * arrow that joins the room and a blast centred on the wielder. The fixture makes a room, Armed
 * puts a wielder with a factory-made weapon in it, and each test calls Attack and inspects what
 * appeared in the scene. Later tests advance frames to check lifetimes and trigger contact. Armed
 * replaces the shared wielder and stats fields, so these refer to the latest wielder only.
 */
#include "CombatFixture.h"

#include "levelgen/DataTables.h"
#include "scripts/DestroyGameobject.h"
#include "scripts/FollowParent.h"
#include "scripts/ProjectileMovement.h"
#include "ui/Theme.h"
#include "weapons/MeleeWeapon.h"

#include "quorl/Animator.h"
#include "quorl/BoxCollider.h"
#include "quorl/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

namespace {

// Each component of a unit vector at 45 degrees, so diagonal aims have the same length as straight
// ones.
constexpr double DIAGONAL = 0.7071067811865476;

// Angles are compared as turns: -270 and 90 degrees draw alike.
::testing::AssertionResult SameAngle(double actual, double expected) {
    // The remainder lies within -180..180, so whole turns vanish: -270 - 90 is -360, which leaves
    // 0.
    if (std::abs(std::remainder(actual - expected, 360.0)) < 1e-9) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not " << expected << " degrees";
}

// Looks the damage up in the table so that expectations follow changes to it. An unknown name
// gives -1, which turns the expected damage negative instead of letting a zero pass unnoticed.
double TableDamage(const std::string& weapon) {
    for (const auto& row : levelgen::weaponOptions) {
        if (row.name == weapon) {
            return row.damage;
        }
    }
    return -1.0;
}

class AttackObjectsTest : public testsupport::CombatFixture {
protected:
    // The base set-up has to be called explicitly because this override replaces it, and the room
    // must exist before a test spawns a wielder in it.
    void SetUp() override {
        CombatFixture::SetUp();
        MakeCurrentRoom();
    }

    // A character at `position` in the room, with the given attack damage, whose collider sits 20 px
    // below it like the player's, holding a weapon made by the factory.
    std::shared_ptr<weapons::Weapon> Armed(const std::string& weaponName, double attackDamage = 1.0,
                                           const std::string& tag = ui::tags::Player,
                                           quorl::Point position = {0.0, 0.0}) {
        // The stats are kept in a field so that a test can change the wielder's damage after an
        // attack.
        wielderStats = Stats(5.0, attackDamage);
        const auto weapon = weapons::CreateWeapon(weaponName);
        wielder = SpawnWielder(tag, position, {wielderStats, Body(25.0f), Feet()}, weapon);
        return weapon;
    }

    // Fetches a component by its position, so the tests also pin the order in which components are
    // attached. A missing index and a wrong type both give null, which is why callers assert the
    // result before using it.
    template <typename T>
    static std::shared_ptr<T> Part(const std::shared_ptr<quorl::GameObject>& object, std::size_t index) {
        const auto components = object->GetComponents<quorl::Component>();
        return index < components.size() ? std::dynamic_pointer_cast<T>(components[index]) : nullptr;
    }

    std::shared_ptr<quorl::GameObject> wielder;
    std::shared_ptr<CharacterStatsComponent> wielderStats;
};

// One aim with its expected placement. Positive dy aims up while y coordinates grow downwards, so
// aiming up lowers offset.y. The offset is measured from the wielder's position, and rotation is
// in degrees.
struct AimCase {
    double dx;
    double dy;
    quorl::Point offset;
    double rotation;
};

TEST_F(AttackObjectsTest, SlashSitsBesideTheWielderAndRidesAlongAsItsChild) {
    // The sword's range is 2.5; the wielder's collider is 20 px below its position.
    const AimCase cases[] = {
        {1.0, 0.0, {37.5, 20.0}, -90.0},
        {-1.0, 0.0, {-37.5, 20.0}, 90.0},
        {0.0, 1.0, {0.0, 20.0 - 37.5}, -180.0},
        {0.0, -1.0, {0.0, 20.0 + 37.5}, 0.0},
        {DIAGONAL, DIAGONAL, {37.5 * DIAGONAL, 20.0 - 37.5 * DIAGONAL}, -135.0},
    };
    const auto sword = Armed("Sword", 2.0);
    for (const auto& c : cases) {
        SCOPED_TRACE("aim " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        sword->Attack(c.dx, c.dy);
        // The newest object is last in the scene. Slashes from earlier aims are still there
        // because no frame runs in this loop, so a search by name could return the wrong one.
        const auto slash = Engine().PeekScene()->Contents().back();
        ASSERT_EQ(slash->Name(), "Slash");
        EXPECT_EQ(slash->Tag(), "PlayerAttack");
        EXPECT_EQ(slash->Layer(), 3);
        // As a child, the slash stores its position relative to the wielder. Aiming up gives 20 -
        // 37.5 = -17.5, which is above the wielder's position although the collider centre lies
        // below it.
        EXPECT_NEAR(slash->Transform().position.x, c.offset.x, 1e-9);
        EXPECT_NEAR(slash->Transform().position.y, c.offset.y, 1e-9);
        EXPECT_TRUE(SameAngle(slash->Transform().rotation, c.rotation));
        EXPECT_DOUBLE_EQ(slash->Transform().scale, 2.5);
        EXPECT_EQ(slash->Parent().lock(), wielder);
        EXPECT_EQ(wielder->Children().back(), slash);
        // The slash is reached through its parent and must not be listed in the room as well.
        EXPECT_EQ(RoomEntries(slash), 0);

        ASSERT_EQ(slash->GetComponents<quorl::Component>().size(), 6u);
        const auto collider = Part<quorl::CircleCollider>(slash, 0);
        ASSERT_TRUE(collider);
        EXPECT_DOUBLE_EQ(collider->radius, 25.0);
        EXPECT_TRUE(collider->IsTrigger());
        EXPECT_FALSE(collider->GivesFeedback());
        EXPECT_EQ(collider->OffsetY(), 0.0);
        const auto stats = Part<WeaponStatsComponent>(slash, 1);
        ASSERT_TRUE(stats);
        // Weapon damage times the wielder's attack damage: 2.8 * 2.0 = 5.6.
        EXPECT_DOUBLE_EQ(stats->damage, 2.8 * 2.0);
        EXPECT_DOUBLE_EQ(stats->range, 2.5);
        EXPECT_DOUBLE_EQ(stats->attackSpeed, 3.0);
        const auto sprite = Part<quorl::Sprite>(slash, 2);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->Texture(), ui::theme::ThemedSprite("weapons/melee/attack_3.png"));
        EXPECT_EQ(sprite->OrderInLayer(), 0);
        const auto timer = Part<DestroyGameobject>(slash, 3);
        ASSERT_TRUE(timer);
        EXPECT_DOUBLE_EQ(timer->TimeLeft(), 0.1);
        const auto animator = Part<quorl::Animator>(slash, 4);
        ASSERT_TRUE(animator);
        EXPECT_EQ(animator->CurrentState(), "attack");
        EXPECT_FALSE(animator->Looping());
        EXPECT_TRUE(Part<FollowParent>(slash, 5));
    }
}

TEST_F(AttackObjectsTest, SlashTagFollowsTheWielderSide) {
    // Only the Player and Enemy tags are turned into attack tags here; the Boss tag is expected to
    // pass through unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"Player", "PlayerAttack"},
        {"Enemy", "EnemyAttack"},
        {"Boss", "Boss"},
    };
    for (const auto& [wielderTag, slashTag] : cases) {
        SCOPED_TRACE(wielderTag);
        Armed("Rusty knife", 1.0, wielderTag)->Attack(1.0, 0.0);
        EXPECT_EQ(Named("Slash")->Tag(), slashTag);
        // Clears the scene so that the next lookup by name can't find this pass's slash.
        StartAfresh();
    }
}

TEST_F(AttackObjectsTest, ArrowStartsFromTheWielderAndJoinsTheRoomUnparented) {
    // The start point lies on an ellipse around the collider centre, 30 px out sideways and 20 px
    // vertically. The diagonal aim gives x = 30 * 0.7071 = 21.21 and y = 20 - 20 * 0.7071 = 5.86.
    const AimCase cases[] = {
        {1.0, 0.0, {30.0, 20.0}, 90.0},
        {0.0, 1.0, {0.0, 0.0}, 0.0},
        {0.0, -1.0, {0.0, 40.0}, 180.0},
        {DIAGONAL, DIAGONAL, {21.213203435596427, 5.857864376269049}, 45.0},
    };
    const auto bow = Armed("Bow", 1.5, ui::tags::Player, {-100.0, 50.0});
    // The arrow has no parent, so its own transform is compared with the wielder's position
    // resolved through the room, not with the local {-100, 50}.
    const quorl::Point from = wielder->RelativePosition();
    for (const auto& c : cases) {
        SCOPED_TRACE("aim " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        bow->Attack(c.dx, c.dy);
        const auto arrow = Engine().PeekScene()->Contents().back();
        ASSERT_EQ(arrow->Name(), "Arrow");
        EXPECT_EQ(arrow->Tag(), "PlayerProjectile");
        EXPECT_EQ(arrow->Layer(), 2);
        EXPECT_TRUE(arrow->Parent().expired());
        EXPECT_EQ(RoomEntries(arrow), 1);
        EXPECT_NEAR(arrow->Transform().position.x, from.x + c.offset.x, 1e-9);
        EXPECT_NEAR(arrow->Transform().position.y, from.y + c.offset.y, 1e-9);
        EXPECT_TRUE(SameAngle(arrow->Transform().rotation, c.rotation));
        EXPECT_DOUBLE_EQ(arrow->Transform().scale, 1.0);

        ASSERT_EQ(arrow->GetComponents<quorl::Component>().size(), 5u);
        const auto sprite = Part<quorl::Sprite>(arrow, 0);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->Texture(), ui::theme::ThemedSprite("weapons/arrow.png"));
        EXPECT_EQ(sprite->OrderInLayer(), 1);
        const auto flight = Part<ProjectileMovement>(arrow, 1);
        ASSERT_TRUE(flight);
        EXPECT_DOUBLE_EQ(flight->Direction().x, c.dx); // shortened only when it starts
        EXPECT_DOUBLE_EQ(flight->Direction().y, c.dy);
        const auto body = Part<quorl::RigidBody>(arrow, 2);
        ASSERT_TRUE(body);
        EXPECT_EQ(body->Type(), quorl::BodyType::dynamicBody);
        EXPECT_DOUBLE_EQ(body->Mass(), 2.0);
        EXPECT_EQ(body->LinearDamping(), 0.0f);
        const auto collider = Part<quorl::CircleCollider>(arrow, 3);
        ASSERT_TRUE(collider);
        EXPECT_DOUBLE_EQ(collider->radius, 5.0);
        EXPECT_TRUE(collider->IsTrigger());
        const auto stats = Part<WeaponStatsComponent>(arrow, 4);
        ASSERT_TRUE(stats);
        EXPECT_DOUBLE_EQ(stats->damage, 1.2 * 1.5);
        EXPECT_DOUBLE_EQ(stats->range, 5.0);
        EXPECT_DOUBLE_EQ(stats->attackSpeed, 1.5);
    }
}

// Two opposite aims must give identical blasts: the direction changes neither position nor
// rotation. The 20 px added to y is the collider's offset below the wielder.
TEST_F(AttackObjectsTest, BlastCentresOnTheWielderWhateverTheAim) {
    const auto staff = Armed("Magic staff", 1.0, ui::tags::Player, {10.0, -30.0});
    staff->Attack(1.0, 0.0);
    staff->Attack(-DIAGONAL, -DIAGONAL);
    const auto blasts = AllNamed("magic");
    ASSERT_EQ(blasts.size(), 2u);
    for (const auto& blast : blasts) {
        EXPECT_EQ(blast->Tag(), "PlayerProjectile");
        EXPECT_EQ(blast->Layer(), 2);
        EXPECT_TRUE(blast->Parent().expired());
        EXPECT_EQ(RoomEntries(blast), 0);
        EXPECT_DOUBLE_EQ(blast->Transform().position.x, ROOM_CENTRE.x + 10.0);
        EXPECT_DOUBLE_EQ(blast->Transform().position.y, ROOM_CENTRE.y - 30.0 + 20.0);
        EXPECT_DOUBLE_EQ(blast->Transform().rotation, 0.0);
        EXPECT_DOUBLE_EQ(blast->Transform().scale, 2.25);
        ASSERT_EQ(blast->GetComponents<quorl::Component>().size(), 5u);
        const auto collider = Part<quorl::CircleCollider>(blast, 0);
        ASSERT_TRUE(collider);
        EXPECT_NEAR(collider->radius, 76.8, 1e-12);
        EXPECT_TRUE(collider->IsTrigger());
        ASSERT_TRUE(Part<WeaponStatsComponent>(blast, 1));
        const auto sprite = Part<quorl::Sprite>(blast, 2);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->Texture(), ui::theme::ThemedSprite("weapons/magicstaff/magic_24.png"));
        EXPECT_EQ(sprite->SortingLayer(), 3);
        const auto timer = Part<DestroyGameobject>(blast, 3);
        ASSERT_TRUE(timer);
        EXPECT_DOUBLE_EQ(timer->TimeLeft(), 0.4);
        const auto animator = Part<quorl::Animator>(blast, 4);
        ASSERT_TRUE(animator);
        EXPECT_EQ(animator->CurrentState(), "attack");
        EXPECT_FALSE(animator->Looping());
    }
}

TEST_F(AttackObjectsTest, DamageIsFixedWhenTheAttackIsMade) {
    for (const std::string name : {"Sword", "Bow", "Magic staff"}) {
        SCOPED_TRACE(name);
        const auto weapon = Armed(name, 2.0);
        weapon->Attack(1.0, 0.0);
        const auto attack = Engine().PeekScene()->Contents().back();
        // Both factors change after the attack exists. An attack that read them live would report
        // 100 * 10 = 1000, whereas the sword's slash must keep 2.8 * 2 = 5.6.
        wielderStats->attackDamage = 10.0;
        weapon->GetComponent<WeaponStatsComponent>()->damage = 100.0;
        EXPECT_DOUBLE_EQ(attack->GetComponent<WeaponStatsComponent>()->damage, TableDamage(name) * 2.0);
        StartAfresh();
    }
}

TEST_F(AttackObjectsTest, AWeaponWithoutWielderMakesNothing) {
    for (const std::string name : {"Sword", "Bow", "Magic staff"}) {
        SCOPED_TRACE(name);
        testsupport::LogCapture log;
        weapons::CreateWeapon(name)->Attack(1.0, 0.0);
        EXPECT_TRUE(Engine().PeekScene()->Contents().empty());
        // A floor weapon is silent; the ranged ones say why they did nothing.
        EXPECT_EQ(log.Count("has no wielder, cancelling attack"), name == "Sword" ? 0 : 1);
    }
    // The scene and the room keep separate lists, and an arrow normally enters both, so both must
    // be empty.
    EXPECT_TRUE(GameManager::Instance()->LevelData().currentRoom->gameObjects.empty());
}

TEST_F(AttackObjectsTest, AttackWithoutStatsLogsAndMakesNothing) {
    const auto weapon = weapons::CreateWeapon("Bow");
    // Armed would attach stats, so this wielder is spawned by hand with a body only.
    SpawnWielder(ui::tags::Player, {0.0, 0.0}, {Body()}, weapon);
    testsupport::LogCapture log;
    weapon->Attack(1.0, 0.0);
    EXPECT_FALSE(Named("Arrow"));
    EXPECT_EQ(log.Count("misses its stats, cancelling attack"), 1);
}

TEST_F(AttackObjectsTest, SlashAndBlastEndAfterTheirTimeInTheirUpdate) {
    // The update numbers are the lifetime in frames, rounded up: 0.1 s * 144 = 14.4 ends in update
    // 15, and 0.4 s * 144 = 57.6 ends in update 58.
    const struct {
        const char* weapon;
        const char* attack;
        int lastUpdate; // the update during which the timer runs out at 144 frames per second
    } cases[] = {{"Katana", "Slash", 15}, {"Magic staff", "magic", 58}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        Armed(c.weapon)->Attack(0.0, 1.0);
        const auto attack = Named(c.attack);
        ASSERT_TRUE(attack);
        // Stops one update early to show that the attack is still in the scene, so ending too soon
        // fails as well as ending too late.
        Frames(c.lastUpdate - 1);
        EXPECT_EQ(SceneEntries(attack), 1);
        Frames(1);
        EXPECT_EQ(SceneEntries(attack), 0);
        // The local pointer keeps the object alive after it leaves the scene, so its cleared
        // parent link and components can still be inspected.
        EXPECT_TRUE(attack->Parent().expired());
        EXPECT_TRUE(attack->GetComponents<quorl::Component>().empty());
        StartAfresh();
    }
}

TEST_F(AttackObjectsTest, SlashTriggerStaysWhereTheSlashIsDrawnWhileTheWielderMoves) {
    const auto knife = Armed("Rusty knife", 1.0, ui::tags::Player, {-200.0, 0.0});
    testsupport::TriggerJournal::Lines journal;
    // A dummy far to the right of where the slash is made, right where it will be drawn once the
    // wielder has jumped 200 px to the right.
    const auto target = SpawnInRoom("Target", "Enemy", {30.0, 20.0},
                                    {Body(), std::make_shared<quorl::BoxCollider>(10.0, 10.0, false)});
    quorl::GameObject::AddComponent(target, std::make_shared<testsupport::TriggerJournal>(journal, "Target"));
    knife->Attack(1.0, 0.0);
    Frames(2);
    // Moves the wielder from x = -200 to 0. The slash starts near -170 and must follow to about
    // 30, where the target stands; a trigger left behind would never reach it.
    wielder->ForcePositionTo({0.0, 0.0});
    Frames(3);
    // The slash must still exist here, since the lookup is dereferenced. The five frames take only
    // about 0.035 s at 144 per second.
    EXPECT_NEAR(Named("Slash")->RelativePosition().x, ROOM_CENTRE.x + 30.0, 1.0);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Target.enter:Slash"), journal.end());
}

} // namespace
