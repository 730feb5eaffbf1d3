/*
 * Tests the attacks of the dragon and of the boss by spawning them in a room with the player and
 * stepping frames of exactly 1/64 s, so that shots fall on predictable frames. Projectiles are
 * found by name in the room's object list and then checked for timing, direction, damage and start
 * position. The dragon tests place the player at set distances, which decide between fleeing and
 * shooting. The boss tests build on the same fixture and add volleys that depend on the floor, and
 * king bombs.
 */
#include "CombatFixture.h"

#include "scripts/DragonMovement.h"
#include "scripts/EnemyTakeDamage.h"
#include "scripts/MorvekDralAttacks.h"
#include "scripts/ProjectileMovement.h"
#include "scripts/TennisBallBehaviour.h"
#include "scripts/WeaponStatsComponent.h"
#include "ui/Theme.h"

#include "quorl/Animator.h"
#include "quorl/AudioSource.h"
#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"
#include "quorl/Sprite.h"
#include "quorl/Time.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class EnemyAttacksTest : public testsupport::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        room = MakeCurrentRoom();
        player = MakePlayer();
    }

    // Both states use the same picture, because the tests look at the state's name and not at the
    // drawing.
    static std::shared_ptr<quorl::Animator> IdleAndWalking() {
        const std::string picture = "assets/sprites/default/enemies/lizard_f_idle_anim_f0.png";
        return std::make_shared<quorl::Animator>(
            1000, std::map<std::string, std::vector<std::string>>{{"idle", {picture}}, {"walking", {picture}}});
    }
    // A level-1 dragon; without a collider unless asked, so its distance stays as placed.
    std::shared_ptr<quorl::GameObject> Dragon(quorl::Point at, bool withCollider = false) {
        // Replaced on every call, so the probe member belongs to the dragon made last.
        probe = std::make_shared<testsupport::ForceProbe>();
        // The last value, 0.8, is the attack rate: 1 / 0.8 = 1.25 s between shots.
        Components components{Stats(2.0, 1.0, 1.0, 0.8), std::make_shared<quorl::Sprite>("", false, false, 0, 0),
                              Body(25.0f)};
        if (withCollider) {
            components.push_back(ui::theme::ThemedCollider("enemies/lizard.collider"));
        }
        components.insert(components.end(), {std::make_shared<DragonMovement>(), probe, IdleAndWalking(),
                                             std::make_shared<quorl::AudioSource>("assets/music/fireball.wav", false,
                                                                                  false, 0.1, false)});
        return SpawnInRoom("Dragon", "Enemy", at, components);
    }
    // Keeps the room's order, which the test of the arrows' start positions relies on. The result
    // is a snapshot that holds its objects alive, so it has to be fetched again after stepping
    // frames.
    std::vector<std::shared_ptr<quorl::GameObject>> InRoomNamed(const std::string& name) const {
        std::vector<std::shared_ptr<quorl::GameObject>> found;
        std::copy_if(room->gameObjects.begin(), room->gameObjects.end(), std::back_inserter(found),
                     [&name](const auto& object) { return object->Name() == name; });
        return found;
    }

    std::shared_ptr<levelgen::Room> room;
    std::shared_ptr<quorl::GameObject> player;
    std::shared_ptr<testsupport::ForceProbe> probe;
};

TEST_F(EnemyAttacksTest, ADragonFleesANearPlayerWithTheSameImpulseAtAnyGameSpeed) {
    const auto dragon = Dragon({0, 0});
    for (const double scale : {1.0, 2.0}) {
        quorl::Time::TimeScale(scale);
        player->Transform().position = {100, 0};
        Frames(1, EXACT_FRAME);
        // The force points away from the player, who is to the right. At scale 2 a frame covers
        // twice the game time, so half the force, 25 instead of 50, gives the same impulse.
        EXPECT_DOUBLE_EQ(probe->Last().x, -50.0 / scale);
        EXPECT_DOUBLE_EQ(probe->Last().y, 0.0);
        EXPECT_EQ(dragon->GetComponent<quorl::Animator>()->CurrentState(), "walking");
        EXPECT_TRUE(dragon->GetComponent<quorl::Sprite>()->FlipX());
    }
    // One pixel inside the fleeing range, which ends at 150. The time scale is still 2, so 80
    // frames make 80 × 2 / 64 = 2.5 s of game time, twice the dragon's shooting period.
    player->Transform().position = {149, 0};
    Frames(80, EXACT_FRAME);
    EXPECT_TRUE(InRoomNamed("Fireball").empty()); // a fleeing dragon never shoots
    player->Transform().position = {150, 0};
    Frames(1, EXACT_FRAME);
    EXPECT_EQ(InRoomNamed("Fireball").size(), 1u); // its timer ran out long ago
    EXPECT_EQ(probe->Last().x, 0.0);
}

TEST_F(EnemyAttacksTest, ADragonShootsEveryOneAndAQuarterSecondsAtAFarPlayer) {
    Dragon({0, 0});
    player->Transform().position = {300, -20};
    // The first shot comes after 64 frames, which is 1 s, and the next one 80 frames later, which
    // is 1.25 s. Stepping one frame short each time pins both down.
    Frames(63, EXACT_FRAME);
    EXPECT_TRUE(InRoomNamed("Fireball").empty());
    Frames(1, EXACT_FRAME);
    EXPECT_EQ(InRoomNamed("Fireball").size(), 1u);
    Frames(79, EXACT_FRAME);
    EXPECT_EQ(InRoomNamed("Fireball").size(), 1u);
    Frames(1, EXACT_FRAME);
    EXPECT_EQ(InRoomNamed("Fireball").size(), 2u);
}

TEST_F(EnemyAttacksTest, FireballsAimAtThePlayersFeetAndAreTurnedThatWay) {
    struct Case {
        quorl::Point player; // its feet are 20 pixels below this
        quorl::Point aim;
        double rotation;
    };
    // Positions grow downwards but directions grow upwards: the player at (0, -320) is above the
    // dragon, his feet at -300, and the aim is (0, +0.2). With the player at y = -20 the feet are
    // level with the dragon, so the shot is horizontal.
    const std::vector<Case> cases{
        {{300, -20}, {0.2, 0}, 0.0}, {{0, -320}, {0, 0.2}, -90.0}, {{-300, -20}, {-0.2, 0}, -180.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rotation));
        const auto dragon = Dragon({0, 0});
        player->Transform().position = c.player;
        Frames(64, EXACT_FRAME);
        const auto fireballs = InRoomNamed("Fireball");
        ASSERT_EQ(fireballs.size(), 1u);
        const auto flight = fireballs.front()->GetComponent<ProjectileMovement>();
        EXPECT_NEAR(flight->Direction().x, c.aim.x, 1e-12);
        EXPECT_NEAR(flight->Direction().y, c.aim.y, 1e-12);
        EXPECT_NEAR(fireballs.front()->Transform().rotation, c.rotation, 1e-9);
        // Clears the pass away, since the next one again expects exactly one fireball in the room.
        StartAfresh();
    }
}

TEST_F(EnemyAttacksTest, AFireballCarriesTheDragonsDamageFromHalfItsColliderOffset) {
    const auto dragon = Dragon({-200, 0}, true);
    // Changed after the spawn but before the first shot at frame 64, so the fireball has to take
    // the damage from the dragon's current stats.
    dragon->GetComponent<CharacterStatsComponent>()->attackDamage = 1.4;
    player->Transform().position = {200, -20};
    Frames(64, EXACT_FRAME);
    const auto fireball = Named("Fireball");
    ASSERT_NE(fireball, nullptr);
    EXPECT_EQ(InRoomNamed("Fireball").front(), fireball);
    EXPECT_EQ(fireball->Tag(), "EnemyProjectile");
    // The fireball is in the room's list without being a child of the dragon or of the room
    // object, so its transform is in world coordinates.
    EXPECT_EQ(fireball->Parent().lock(), nullptr);
    EXPECT_DOUBLE_EQ(fireball->GetComponent<WeaponStatsComponent>()->damage, 1.4);
    const auto circle = fireball->GetComponent<quorl::CircleCollider>();
    EXPECT_TRUE(circle->IsTrigger());
    EXPECT_DOUBLE_EQ(circle->radius, 6.0);
    // The lizard's collider sits 9 pixels below its position; the shot starts half of that lower.
    const quorl::Point world = dragon->RelativePosition();
    EXPECT_NEAR(fireball->Transform().position.x, world.x, 0.5);
    EXPECT_NEAR(fireball->Transform().position.y, world.y + 4.5, 0.5);
}

// The boss as the enemy factory builds it for a floor: its box, its themed collider, a body.
class BossAttacksTest : public EnemyAttacksTest {
protected:
    std::shared_ptr<quorl::GameObject> Boss(int level) {
        // Grows by a fifth per floor: 1.0 on floor 1, 1.2 on floor 2 and 1.6 on floor 4, where the
        // boss has 15 × 1.6 = 24 hp.
        const double scale = 1.0 + 0.2 * (level - 1);
        attacks = std::make_shared<MorvekDralAttacks>(level);
        return SpawnInRoom("Morvek Dral", "Boss", {0, -64},
                           {Stats(15.0 * scale, 1.0 * scale, 150.0 * scale, 1.0 * scale, true),
                            std::make_shared<quorl::Sprite>("", false, false, 0, 0),
                            std::make_shared<quorl::BoxCollider>(55, 85, false, 0, 36, true),
                            ui::theme::ThemedCollider("enemies/King.collider"), Body(), attacks});
    }
    std::shared_ptr<MorvekDralAttacks> attacks;
};

// What one floor expects of the boss. A firstVolley of 0 likewise means that no volley comes at
// all.
struct Floor {
    int level;
    int firstVolley;  // frame of 1/64 s
    int secondVolley; // 0: never
    double arrowDamage;
    bool kingBomb;
};

class BossVolleyTest : public BossAttacksTest, public ::testing::WithParamInterface<Floor> {};

TEST_P(BossVolleyTest, VolleysComeByFloorAndEveryArrowLeavesTheBossUnhurt) {
    const Floor floor = GetParam();
    Boss(floor.level);
    const int last = std::max(floor.firstVolley, floor.secondVolley);
    std::vector<int> volleys;
    // Floor 1 expects no volley, so its last is 0 and the minimum of 200 frames gives a stray one
    // time to show up.
    for (int frame = 1; frame <= std::max(last, 200); ++frame) {
        // A volley is recognised by the number of arrows growing within one frame, and it must
        // grow by four at once.
        const size_t before = InRoomNamed("BossArrow").size();
        Frames(1, EXACT_FRAME);
        if (InRoomNamed("BossArrow").size() > before) {
            volleys.push_back(frame);
            EXPECT_EQ(InRoomNamed("BossArrow").size() - before, 4u);
        }
        if (frame == floor.firstVolley) {
            Frames(2, EXACT_FRAME); // long enough for an arrow that started inside the boss to go
            EXPECT_EQ(InRoomNamed("BossArrow").size(), 4u);
            EXPECT_EQ(InRoomNamed("KINGBOMB").size(), floor.kingBomb ? 1u : 0u);
            // The two frames stepped above count as well; without this the second volley would be
            // recorded two frames early.
            frame += 2;
        }
        if (frame >= floor.secondVolley && floor.secondVolley > 0 && volleys.size() == 2) {
            break;
        }
    }
    if (floor.firstVolley == 0) {
        EXPECT_TRUE(volleys.empty());
        return;
    }
    ASSERT_GE(volleys.size(), 2u);
    EXPECT_EQ(volleys[0], floor.firstVolley);
    // Floor 4's period of 0.625 s is exactly 40 frames, so 64 + 40 = 104. Floor 2's is 53.3
    // frames, rounded up to 54, so 64 + 54 = 118.
    EXPECT_EQ(volleys[1], floor.secondVolley);
    // The arrows deal half the floor's scale: 1.2 / 2 = 0.6 and 1.6 / 2 = 0.8.
    for (const auto& arrow : InRoomNamed("BossArrow")) {
        EXPECT_NEAR(arrow->GetComponent<WeaponStatsComponent>()->damage, floor.arrowDamage, 1e-12);
    }
}

// Periods 1 / (1.0 × (1 + 0.2 × (floor − 1))) s: 0.833 s on floor 2 (54 frames), 0.625 s on floor 4.
INSTANTIATE_TEST_SUITE_P(Floors, BossVolleyTest,
                         ::testing::Values(Floor{1, 0, 0, 0.0, false}, Floor{2, 64, 118, 0.6, false},
                                           Floor{4, 64, 104, 0.8, true}));

TEST_F(BossAttacksTest, ArrowsStartAroundTheBoxAlongTheAxesAndTheKingBombAboveIt) {
    const auto boss = Boss(4);
    Frames(64, EXACT_FRAME);
    // The boss's position is relative to the room, while the arrows are compared in world
    // coordinates, so the room's centre is added.
    const quorl::Point world = ROOM_CENTRE + quorl::Point{0, -64};
    struct Arrow {
        quorl::Point direction;
        quorl::Point start;
        double rotation;
    };
    // The 36 is the box's own vertical offset, so the arrows are laid out around the box and not
    // around the boss's position. Distances of 60 and 90 exceed the box's half sizes of 27.5 and
    // 42.5, so every arrow starts outside it. The order is right, left, up, down, and a start of
    // 36 - 90 lies above, since positions grow downwards.
    const std::vector<Arrow> expected{{{1, 0}, {60, 36}, 90},
                                      {{-1, 0}, {-60, 36}, 270},
                                      {{0, 1}, {0, 36 - 90}, 0},
                                      {{0, -1}, {0, 36 + 90}, 180}};
    const auto arrows = InRoomNamed("BossArrow");
    ASSERT_EQ(arrows.size(), 4u);
    for (size_t i = 0; i < arrows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto flight = arrows[i]->GetComponent<ProjectileMovement>();
        EXPECT_EQ(flight->Direction().x, expected[i].direction.x);
        EXPECT_EQ(flight->Direction().y, expected[i].direction.y);
        EXPECT_NEAR(arrows[i]->Transform().position.x, world.x + expected[i].start.x, 0.5);
        EXPECT_NEAR(arrows[i]->Transform().position.y, world.y + expected[i].start.y, 0.5);
        EXPECT_NEAR(arrows[i]->Transform().rotation, expected[i].rotation, 1e-9);
        EXPECT_NE(arrows[i]->GetComponent<quorl::AudioSource>(), nullptr);
    }
    const auto bomb = InRoomNamed("KINGBOMB");
    ASSERT_EQ(bomb.size(), 1u);
    EXPECT_EQ(bomb.front()->Tag(), "Gadget");
    EXPECT_EQ(bomb.front()->Parent().lock(), room->roomObject);
    EXPECT_NE(bomb.front()->GetComponent<TennisBallBehaviour>(), nullptr);
    // The bomb is a child of the room object, as the boss is, so both positions are relative to
    // the room and no centre is added.
    EXPECT_NEAR(bomb.front()->Transform().position.y, boss->Transform().position.y + 36 - 90, 1.0);
}

// From floor 4 each volley drops a king bomb over the boss; its explosion catches him too.
TEST_F(BossAttacksTest, EachKingBombTakesItsDamageOffTheBossOnce) {
    const auto boss = Boss(4);
    // Added here because the boss from the helper has no component that takes damage.
    quorl::GameObject::AddComponent(boss, std::make_shared<EnemyTakeDamage>());
    const auto stats = boss->GetComponent<CharacterStatsComponent>();
    const double full = stats->hp;
    std::shared_ptr<quorl::GameObject> first;
    // Stops at the first bomb, due with the first volley at frame 64; the bound ends the search if
    // none comes.
    for (int frame = 0; frame < 200 && !first; ++frame) {
        Frames(1, EXACT_FRAME);
        const auto bombs = InRoomNamed("KINGBOMB");
        first = bombs.empty() ? nullptr : bombs.front();
    }
    ASSERT_TRUE(first);
    // Follows this one bomb until it has left the room. New ones keep dropping every 40 frames
    // meanwhile, so the hp must be read right after this loop, while a single explosion has
    // counted.
    for (int frame = 0; frame < 300 && RoomEntries(first) > 0; ++frame) {
        Frames(1, EXACT_FRAME);
    }
    ASSERT_EQ(RoomEntries(first), 0) << "the first king bomb has gone off and is gone";
    // The boss has two colliders, so an explosion that counted once per collider would take off
    // more than 3.
    EXPECT_DOUBLE_EQ(stats->hp, full - 3.0) << "the next one has not gone off yet";
}

} // namespace
