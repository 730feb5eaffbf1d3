/*
 * Tests how enemies lose hit points to attackers that touch them, from the tag that decides
 * whether a touch hurts to the removal of a killed enemy. Apart from the plain tag check, the
 * tests put an enemy and an attacker into the current room, run frames and then read the enemy's
 * hit points, the damage numbers in the scene or the boss events caught from the event bus.
 * Cooldown tests step with EXACT_FRAME, of which 32 make up the half second between two hits by
 * one collider, so the expected frame numbers can be given exactly. Tests with a table of cases
 * call StartAfresh after each one.
 */
#include "CombatFixture.h"

#include "events/Events.h"
#include "weapons/Bow.h"

#include "quorl/EventBus.h"
#include "quorl/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Adds to the combat fixture a listener for boss damage and helpers that turn a run of frames into
// numbers to compare.
class EnemyTakeDamageTest : public testsupport::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        room = MakeCurrentRoom();
        // The list must be empty when a case begins, because the boss test asks for exactly one
        // event in each of its two cases.
        bossEvents.clear();
        bossEventsId = Engine().EventBus()->Register<events::BossDamageEvent>(
            [this](const events::BossDamageEvent& event) { bossEvents.push_back(event); });
    }
    void TearDown() override {
        // The callback captures this fixture, so it has to leave the bus while the fixture still
        // exists. The base is torn down last, in the reverse order of SetUp.
        Engine().EventBus()->Unregister(bossEventsId);
        CombatFixture::TearDown();
    }

    static double Hp(const std::shared_ptr<quorl::GameObject>& character) {
        // The character must carry a CharacterStatsComponent, since the result is used without a
        // check.
        return character->GetComponent<CharacterStatsComponent>()->hp;
    }
    // The texts of the damage numbers now in the scene.
    static std::vector<std::string> Numbers() {
        std::vector<std::string> texts;
        for (const auto& object : AllNamed("damageIndicator")) {
            // The cast is unchecked: it relies on objects named damageIndicator being Text
            // objects.
            texts.push_back(std::static_pointer_cast<quorl::Text>(object)->Content());
        }
        return texts;
    }
    // The frames, counted from 1, in which the character lost hit points.
    static std::vector<int> HitFrames(const std::shared_ptr<quorl::GameObject>& character, int frames,
                                      double frameSeconds) {
        std::vector<int> hits;
        for (int frame = 1; frame <= frames; ++frame) {
            const double before = Hp(character);
            Frames(1, frameSeconds);
            // Only the net change over a frame is seen, so two hits in one frame are listed once.
            // Numbering starts again at 1 with each call, whatever frames ran before.
            if (Hp(character) < before) {
                hits.push_back(frame);
            }
        }
        return hits;
    }

    std::shared_ptr<levelgen::Room> room;
    // The id from Register, needed to unregister the same callback.
    std::uint32_t bossEventsId = 0;
    std::vector<events::BossDamageEvent> bossEvents;
};

TEST(EnemyDamageTags, ThePlayerSideAndNeutralHazardsHurtEnemies) {
    for (const std::string tag : {"Neutral", "Player", "PlayerAttack", "PlayerProjectile"}) {
        EXPECT_TRUE(EnemyTakeDamage::ShouldDealDamage(tag)) << tag;
    }
    // Matching is exact and case-sensitive: "player" does not count as "Player", and an empty tag
    // does no harm.
    for (const std::string tag : {"Enemy", "EnemyAttack", "EnemyProjectile", "Boss", "Weapon", "player", ""}) {
        EXPECT_FALSE(EnemyTakeDamage::ShouldDealDamage(tag)) << tag;
    }
}

TEST_F(EnemyTakeDamageTest, ABowArrowTakesItsDamageOffAKnightOnceAndIsGone) {
    const auto bow = weapons::CreateWeapon("Bow");
    SpawnWielder(ui::tags::Player, {-100.0, 0.0}, {Stats(5.0), Body(25.0f), Feet()}, bow);
    // The knight's box sits 8 px below its position, level with the arrow's flight.
    const auto knight = SpawnKnight({0.0, 12.0});
    bow->Attack(1.0, 0.0);
    const auto arrow = Named("Arrow");
    ASSERT_TRUE(arrow);
    // Being listed once here gives the zero counted after the hit its meaning: the arrow was taken
    // out of the room, not left out from the start.
    ASSERT_EQ(RoomEntries(arrow), 1);
    // Runs until the arrow leaves the scene, with 144 frames as a limit so that a miss ends in
    // failed checks and not in an endless loop.
    for (int frame = 0; frame < 144 && SceneEntries(arrow) > 0; ++frame) {
        Frames(1);
    }
    EXPECT_EQ(SceneEntries(arrow), 0);
    EXPECT_EQ(RoomEntries(arrow), 0);
    EXPECT_DOUBLE_EQ(Hp(knight), 3.0 - 1.2);
    EXPECT_EQ(Numbers(), std::vector<std::string>{"1.2"});
    // The knight is watched for another 144 frames, so a late second hit would show up as further
    // lost hit points.
    Frames(144);
    EXPECT_DOUBLE_EQ(Hp(knight), 3.0 - 1.2);
    EXPECT_EQ(SceneEntries(knight), 1);
}

TEST_F(EnemyTakeDamageTest, ASlashOrABlastHitsEachEnemyInItOnce) {
    const struct {
        const char* weapon;
        double damage;
        // How many of the places below get a knight: the slash is tried on the first only, the
        // blast on both at once.
        int enemies;
    } cases[] = {{"Rusty knife", 0.9, 1}, {"Magic staff", 1.5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        const auto weapon = weapons::CreateWeapon(c.weapon);
        SpawnWielder(ui::tags::Player, {0.0, 0.0}, {Stats(5.0), Body(25.0f), Feet()}, weapon);
        // The slash reaches 30 px to the right; the blast 76.8 px all round.
        const quorl::Point places[] = {{30.0, 12.0}, {-50.0, 12.0}};
        std::vector<std::shared_ptr<quorl::GameObject>> knights;
        for (int i = 0; i < c.enemies; ++i) {
            knights.push_back(SpawnKnight(places[i]));
        }
        weapon->Attack(1.0, 0.0);
        Frames(70); // longer than either lives
        for (const auto& knight : knights) {
            // One hit each, although the attack lasts for several frames: 3.0 - 0.9 = 2.1 for the
            // knife, 3.0 - 1.5 = 1.5 for the staff.
            EXPECT_DOUBLE_EQ(Hp(knight), 3.0 - c.damage);
        }
        StartAfresh();
    }
}

TEST_F(EnemyTakeDamageTest, ALastingContactHitsEveryHalfSecondOfScaledTime) {
    const struct {
        double timeScale;
        // The first contact hits at once. Then 0.5 s takes 32 frames at scale 1 but 16 at scale 2,
        // which gives 1, 33, 65 and 1, 17, 33, 49, 65.
        std::vector<int> frames;
    } cases[] = {{1.0, {1, 33, 65}}, {2.0, {1, 17, 33, 49, 65}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
        quorl::Time::TimeScale(c.timeScale);
        // With 100 hit points the knight outlives all the hits, so the run is not cut short by its
        // death.
        const auto knight = SpawnKnight({0.0, 0.0}, 100.0);
        SpawnHazard(ui::tags::Neutral, {0.0, 0.0}, 0.5);
        EXPECT_EQ(HitFrames(knight, 70, EXACT_FRAME), c.frames);
        // Three hits of 0.5 leave 98.5, five leave 97.5.
        EXPECT_DOUBLE_EQ(Hp(knight), 100.0 - 0.5 * static_cast<double>(c.frames.size()));
        StartAfresh();
    }
}

TEST_F(EnemyTakeDamageTest, EachAttackingColliderHasItsOwnCooldown) {
    const auto knight = SpawnKnight({0.0, 0.0}, 100.0);
    SpawnHazard(ui::tags::PlayerAttack, {0.0, 0.0}, 1.0);
    Frames(16, EXACT_FRAME);
    SpawnHazard(ui::tags::PlayerProjectile, {0.0, 0.0}, 2.0);
    // Sixteen frames have already run, so frame 1 here is the 17th overall: the new projectile
    // hits at once although the first attacker is still cooling down. Frame 17 is the 33rd
    // overall, when the first attacker's half second is over. The projectile's own next hit would
    // come at 33, after the 20 frames watched.
    EXPECT_EQ(HitFrames(knight, 20, EXACT_FRAME), (std::vector<int>{1, 17}));
    EXPECT_DOUBLE_EQ(Hp(knight), 100.0 - 1.0 - 2.0 - 1.0);
}

TEST_F(EnemyTakeDamageTest, ANewColliderIsANewAttackerEvenWhereAGoneOneLay) {
    const auto knight = SpawnKnight({0.0, 0.0}, 100.0);
    auto first = SpawnHazard(ui::tags::PlayerAttack, {0.0, 0.0}, 1.0);
    Frames(1);
    ASSERT_DOUBLE_EQ(Hp(knight), 99.0);
    // The room's list, the scene and the local pointer each give up the first hazard, so that it
    // can really be freed. The knight drops out of the room's list as well but is still held by
    // the test.
    room->gameObjects.clear();
    quorl::GameObject::Destroy(first);
    first.reset();
    Frames(1); // the gone hazard's body and collider are let go at the end of this step
    SpawnHazard(ui::tags::PlayerAttack, {0.0, 0.0}, 1.0);
    Frames(1);
    // The second hit comes two frames after the first, far inside half a second, so it can only
    // land if the new collider has not inherited the old one's cooldown.
    EXPECT_DOUBLE_EQ(Hp(knight), 98.0);
}

// Without weapon stats nothing is lost, and without character stats the weapon's damage counts
// unmultiplied. With both they multiply: 1.5 * 2.0 = 3.0. The last two cases have damage to deal
// but the wrong tag.
TEST_F(EnemyTakeDamageTest, DamageComesFromTheAttackersWeaponTimesItsAttackDamage) {
    const struct {
        const char* what;
        const char* tag;
        double weaponDamage; // below 0: no weapon stats
        double attackDamage; // below 0: no character stats
        double lost;
    } cases[] = {
        {"a slash", "PlayerAttack", 1.5, -1.0, 1.5},
        {"the player's body", "Player", -1.0, 2.0, 0.0},
        {"a character with a weapon's stats", "Player", 1.5, 2.0, 3.0},
        {"a harmless spike", "Neutral", 0.0, -1.0, 0.0},
        {"an enemy's slash", "EnemyAttack", 5.0, -1.0, 0.0},
        {"a fireball", "EnemyProjectile", 5.0, -1.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto knight = SpawnKnight({0.0, 0.0}, 10.0);
        testsupport::CombatFixture::Components components{std::make_shared<quorl::BoxCollider>(40.0, 40.0, true)};
        // Zero still adds the component, so the harmless spike has weapon stats with no damage,
        // unlike the player's body, which has none at all.
        if (c.weaponDamage >= 0.0) {
            components.push_back(std::make_shared<WeaponStatsComponent>(c.weaponDamage, 0.0, 0.0));
        }
        if (c.attackDamage >= 0.0) {
            components.push_back(Stats(5.0, c.attackDamage));
        }
        SpawnInRoom("Attacker", c.tag, {0.0, 0.0}, components);
        Frames(1);
        EXPECT_DOUBLE_EQ(Hp(knight), 10.0 - c.lost);
        // A damage number appears only when hit points were really lost; a touch worth 0 shows
        // nothing.
        EXPECT_EQ(Numbers().size(), c.lost > 0.0 ? 1u : 0u);
        StartAfresh();
    }
}

TEST_F(EnemyTakeDamageTest, AHarmlessHazardStillStartsItsCooldown) {
    const auto knight = SpawnKnight({0.0, 0.0}, 10.0);
    const auto spike = SpawnHazard(ui::tags::Neutral, {0.0, 0.0}, 0.0);
    Frames(1, EXACT_FRAME);
    spike->GetComponent<WeaponStatsComponent>()->damage = 0.5; // armed
    // The harmless touch in the first frame began the half second. Counting starts one frame
    // later, so the first hit falls in frame 32, the 33rd overall, and not at once when the spike
    // is armed.
    EXPECT_EQ(HitFrames(knight, 40, EXACT_FRAME), std::vector<int>{32});
}

TEST_F(EnemyTakeDamageTest, AKillingHitRemovesTheEnemyAndItsSwordFromRoomAndScene) {
    // The hit takes exactly the one hit point there is, so reaching 0 is enough to die.
    const auto knight = SpawnKnight({0.0, 0.0}, 1.0);
    // Fetched while the knight is alive; the test's own pointer then lets the sword be looked up
    // after both have been removed.
    const auto sword = knight->GetChildOfType<weapons::Weapon>(false);
    ASSERT_TRUE(sword);
    ASSERT_EQ(RoomEntries(sword), 1);
    testsupport::LogCapture log;
    SpawnHazard(ui::tags::PlayerAttack, {0.0, 0.0}, 1.0);
    Frames(1);
    EXPECT_EQ(SceneEntries(knight), 0);
    EXPECT_EQ(RoomEntries(knight), 0);
    EXPECT_EQ(SceneEntries(sword), 0);
    EXPECT_EQ(RoomEntries(sword), 0);
    EXPECT_TRUE(knight->Parent().expired());
    EXPECT_EQ(Numbers(), std::vector<std::string>{"1.0"});
    EXPECT_EQ(log.Count("ERROR"), 0) << log.All();
    // The number floats on without its enemy.
    Frames(10);
    EXPECT_EQ(Numbers().size(), 1u);
}

TEST_F(EnemyTakeDamageTest, TheBossTellsTheBossBarEachHit) {
    const struct {
        double hp;
        std::vector<std::pair<double, double>> events;
        // The dying case reports -0.5: the event carries the hit points as they are after the hit,
        // not raised to 0, and it is sent even when the hit kills.
        bool dies;
    } cases[] = {{15.0, {{15.0, 14.0}}, false}, {0.5, {{0.5, -0.5}}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("boss at " + std::to_string(c.hp));
        const auto boss = SpawnWielder(ui::tags::Boss, {0.0, 0.0},
                                       {Stats(c.hp, 1.0, 150.0, 1.0, true), Body(),
                                        std::make_shared<quorl::BoxCollider>(55.0, 85.0, false, 0.0, 36.0, true),
                                        std::make_shared<EnemyTakeDamage>()});
        SpawnHazard(ui::tags::PlayerAttack, {0.0, 0.0}, 1.0);
        Frames(1);
        // Must stop the test on a wrong count, because the lines below read the first entry.
        ASSERT_EQ(bossEvents.size(), c.events.size());
        EXPECT_DOUBLE_EQ(bossEvents[0].previousHp, c.events[0].first);
        EXPECT_DOUBLE_EQ(bossEvents[0].currentHp, c.events[0].second);
        EXPECT_EQ(SceneEntries(boss), c.dies ? 0 : 1);
        EXPECT_EQ(RoomEntries(boss), c.dies ? 0 : 1);
        StartAfresh();
    }
}

TEST_F(EnemyTakeDamageTest, AnOrdinaryEnemySendsNoBossEvent) {
    SpawnKnight({0.0, 0.0}, 5.0);
    SpawnHazard(ui::tags::PlayerAttack, {0.0, 0.0}, 1.0);
    Frames(1);
    EXPECT_TRUE(bossEvents.empty());
}

} // namespace
