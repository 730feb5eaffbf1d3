#include "GameFixture.h"
#include "LogCapture.h"

#include "events/Events.h"
#include "levelgen/Play.h"
#include "scripts/PressurePlate.h"
#include "scripts/SpikeTrap.h"
#include "scripts/WeaponStatsComponent.h"

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"
#include "quorl/EventBus.h"
#include "quorl/RigidBody.h"
#include "quorl/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Start-room traps and plates in a shown room with the real physics; Tamblo or a crate presses.
class SpikeTrapTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startRoom = ShowRoom(levelgen::RoomType::Start);
    }

    std::shared_ptr<SpikeTrap> Spike(int id, quorl::Point at = {-200, 0}) {
        const auto spike = PlaceInRoom(SpikeTrap::Create(id, at), at);
        return spike->GetComponent<SpikeTrap>();
    }
    std::shared_ptr<PressurePlate> Plate(int id, quorl::Point at) {
        return PlaceInRoom(PressurePlate::Create(id, at), at)->GetComponent<PressurePlate>();
    }
    // A crate as the start room has them: solid, giving feedback, pushed only by others.
    static std::shared_ptr<quorl::GameObject> Crate(quorl::Point at) {
        return SpawnInRoom("Crate", "Movable", at,
                           {std::make_shared<quorl::RigidBody>(5.0, 1.0, quorl::BodyType::dynamicBody, 25.0f),
                            std::make_shared<quorl::BoxCollider>(28.0, 40.0, false, 0.0, 0.0, true)});
    }
    // Where Tamblo stands so that his feet are at `feet`.
    static quorl::Point StandingAt(quorl::Point feet) { return {feet.x, feet.y - PLAYER_FEET_OFFSET}; }

    static std::string Picture(const SpikeTrap& trap) { return trap.sprite ? trap.sprite->Texture() : ""; }

    std::shared_ptr<levelgen::Room> startRoom;
};

TEST_F(SpikeTrapTest, ACycleRunsItsFourStatesForTheirTimesAndHurtsOnlyInTheLast) {
    const auto trap = Spike(1);
    struct Step {
        int frames; // updates so far, each 1/64 s
        int state;
        double damage;
    };
    // A state ends at the first update that finds its time used up; that update already counts for
    // the next state.
    const std::vector<Step> steps{{1, 0, 0.0},   {96, 0, 0.0},  {97, 1, 0.0},  {116, 1, 0.0}, {117, 2, 0.0},
                                  {123, 2, 0.0}, {124, 3, 0.5}, {347, 3, 0.5}, {348, 0, 0.0}};
    int done = 0;
    for (const Step& step : steps) {
        Frames(step.frames - done, EXACT_FRAME);
        done = step.frames;
        SCOPED_TRACE("after " + std::to_string(step.frames) + " frames");
        EXPECT_EQ(trap->state, step.state);
        EXPECT_DOUBLE_EQ(trap->weaponStats->damage, step.damage);
        EXPECT_NE(Picture(*trap).find("floor_spikes_anim_f" + std::to_string(step.state) + ".png"), std::string::npos);
    }
}

TEST_F(SpikeTrapTest, ALongFrameAdvancesOneStateOnlyAndTheTimeScaleSpeedsTheCycle) {
    const auto trap = Spike(1);
    Frames(2, 2.0);
    EXPECT_EQ(trap->state, 1);
    Frames(1, 2.0);
    EXPECT_EQ(trap->state, 2);

    const auto fast = Spike(2);
    quorl::Time::TimeScale(2.0);
    Frames(48, EXACT_FRAME); // 1.5 s of scaled time
    EXPECT_EQ(fast->state, 0);
    Frames(1, EXACT_FRAME);
    EXPECT_EQ(fast->state, 1);
}

TEST_F(SpikeTrapTest, APressDisarmsTheGroupAtOnceEvenWhileItHurtsAndAReleaseRearmsIt) {
    const auto trap = Spike(1);
    Plate(1, {100, 100});
    const auto tamblo = SpawnPlayer({-100, -100});
    Frames(124, EXACT_FRAME);
    ASSERT_EQ(trap->state, 3);

    tamblo->ForcePositionTo(StandingAt({100, 100}));
    testsupport::LogCapture log;
    Frames(1, EXACT_FRAME);
    EXPECT_FALSE(trap->armed);
    EXPECT_EQ(trap->state, 0);
    EXPECT_DOUBLE_EQ(trap->weaponStats->damage, 0.0);
    EXPECT_NE(Picture(*trap).find("floor_spikes_anim_f0.png"), std::string::npos);
    EXPECT_EQ(log.Count("Deactivating spike trap with id: 1"), 1);

    Frames(600, EXACT_FRAME); // held: nothing moves
    EXPECT_EQ(trap->state, 0);

    tamblo->ForcePositionTo(StandingAt({114, 110})); // still on the plate's box, beyond 15 pixels
    Frames(1, EXACT_FRAME);
    EXPECT_TRUE(trap->armed);
    EXPECT_EQ(log.Count("Activating spike trap with id: 1"), 1);
    Frames(96, EXACT_FRAME); // the whole harmless first state again
    EXPECT_EQ(trap->state, 0);
    Frames(1, EXACT_FRAME);
    EXPECT_EQ(trap->state, 1);
}

TEST_F(SpikeTrapTest, OnePressIsLoggedSentAndHeardOnceByEachTileOfItsGroupOnly) {
    std::vector<std::shared_ptr<SpikeTrap>> groupTwo;
    for (int i = 0; i < 6; ++i) {
        groupTwo.push_back(Spike(2, {-200.0 + 32 * i, 0}));
    }
    const auto groupOne = Spike(1);
    const auto groupThree = Spike(3);
    Plate(2, {100, 100});
    Plate(1, {-100, 100});
    std::vector<events::PressurePlateToggledEvent> sent;
    const std::uint32_t id = Engine().EventBus()->Register<events::PressurePlateToggledEvent>(
        [&sent](const events::PressurePlateToggledEvent& event) { sent.push_back(event); });
    const auto tamblo = SpawnPlayer(StandingAt({100, 100}));

    testsupport::LogCapture log;
    Frames(60);
    EXPECT_EQ(log.Count("Activated pressure plate with id: 2"), 1);
    EXPECT_EQ(log.Count("Deactivating spike trap with id: 2"), 6);
    EXPECT_EQ(log.Count("pressure plate with id: 1"), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 2);
    EXPECT_TRUE(sent[0].pressed);
    for (const auto& trap : groupTwo) {
        EXPECT_FALSE(trap->armed);
    }
    EXPECT_TRUE(groupOne->armed);
    EXPECT_TRUE(groupThree->armed);

    tamblo->ForcePositionTo(StandingAt({112, 112}));
    Frames(30);
    EXPECT_EQ(log.Count("Deactivated pressure plate with id: 2"), 1);
    EXPECT_EQ(log.Count("Activating spike trap with id: 2"), 6);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[1].pressed);
    Engine().EventBus()->Unregister(id);
}

TEST_F(SpikeTrapTest, FeetFifteenPixelsFromThePlatePressItAndAThousandthMoreReleasesIt) {
    const auto plate = Plate(4, {0, 0});
    const auto tamblo = SpawnPlayer(StandingAt({15.0, 0}));
    Frames(1);
    EXPECT_TRUE(plate->pressed);
    tamblo->ForcePositionTo(StandingAt({15.001, 0}));
    Frames(1);
    EXPECT_FALSE(plate->pressed);
    tamblo->ForcePositionTo(StandingAt({0, -15.0}));
    Frames(1);
    EXPECT_TRUE(plate->pressed);
}

TEST_F(SpikeTrapTest, ACrateHoldsThePlateAndProjectilesCrossingItDoNotReleaseIt) {
    const auto trap = Spike(3);
    const auto plate = Plate(3, {0, 64});
    Crate({0, 64});
    Frames(2);
    ASSERT_TRUE(plate->pressed);

    // A fireball is a top-level object: its position is a window position, not one in the room.
    const auto fireball = Spawn("Fireball", "EnemyProjectile", ROOM_CENTRE + quorl::Point{6, 64},
                                {std::make_shared<quorl::RigidBody>(2.0, 1.0, quorl::BodyType::dynamicBody, 0.0f),
                                 std::make_shared<quorl::CircleCollider>(6.0, true)});
    testsupport::LogCapture log;
    Frames(5);
    EXPECT_TRUE(plate->pressed);
    EXPECT_FALSE(trap->armed);
    EXPECT_EQ(log.Count("Deactivated pressure plate"), 0);
}

// An arrow or a fireball flies straight over a plate, held by a crate or free: it comes into the
// plate's box farther than 15 pixels from its centre and crosses the centre on its way.
TEST_F(SpikeTrapTest, ProjectilesFlyingOverAPlateNeitherPressNorReleaseIt) {
    struct Flight {
        const char* name;
        const char* tag;
        double radius;
        bool held;
    };
    const Flight flights[] = {{"Arrow", "PlayerProjectile", 5.0, true},
                              {"Fireball", "EnemyProjectile", 6.0, true},
                              {"Arrow", "PlayerProjectile", 5.0, false},
                              {"Fireball", "EnemyProjectile", 6.0, false}};
    int id = 0;
    for (const Flight& flight : flights) {
        ++id;
        SCOPED_TRACE(std::string(flight.name) + (flight.held ? " over a held plate" : " over a free plate"));
        const quorl::Point at{-225.0 + 90.0 * id, 64};
        const auto trap = Spike(id, {at.x, -100});
        const auto plate = Plate(id, at);
        if (flight.held) {
            Crate(at);
        }
        Frames(2);
        ASSERT_EQ(plate->pressed, flight.held);

        // Top-level, as projectiles fly: at window positions.
        const auto projectile =
            Spawn(flight.name, flight.tag, ROOM_CENTRE + at + quorl::Point{0, -40},
                  {std::make_shared<quorl::RigidBody>(2.0, 1.0, quorl::BodyType::dynamicBody, 0.0f),
                   std::make_shared<quorl::CircleCollider>(flight.radius, true)});
        testsupport::LogCapture log;
        for (double y = -40; y <= 40; y += 2) {
            projectile->ForcePositionTo(ROOM_CENTRE + at + quorl::Point{3, y});
            Frames(1);
            EXPECT_EQ(plate->pressed, flight.held) << "at " << y;
            EXPECT_EQ(trap->armed, !flight.held) << "at " << y;
        }
        EXPECT_EQ(log.Count("pressure plate"), 0) << log.All();
        projectile->ForcePositionTo({0, 0});
        Frames(1);
    }
}

// A crate lies on the plate, a little off its centre; Tamblo comes to stand at its edge, then he
// takes its place while the crate is pushed to the edge, then he steps to the edge as well.
TEST_F(SpikeTrapTest, APlateStaysPressedWhileAnythingOnItStillPressesIt) {
    const auto trap = Spike(2);
    const auto plate = Plate(2, {0, 64});
    const auto crate = Crate({0, 52}); // 12 pixels off the centre
    const auto tamblo = SpawnPlayer(StandingAt({-150, 64}));
    Frames(2);
    ASSERT_TRUE(plate->pressed);
    std::vector<bool> sent;
    const std::uint32_t id = Engine().EventBus()->Register<events::PressurePlateToggledEvent>(
        [&sent](const events::PressurePlateToggledEvent& event) { sent.push_back(event.pressed); });
    testsupport::LogCapture log;

    tamblo->ForcePositionTo(StandingAt({0, 82})); // feet on the plate's box, 18 pixels off
    Frames(10);
    EXPECT_TRUE(plate->pressed);
    EXPECT_FALSE(trap->armed);

    crate->ForcePositionTo({0, 34}); // on the box, 30 pixels off
    tamblo->ForcePositionTo(StandingAt({0, 64}));
    Frames(10);
    EXPECT_TRUE(plate->pressed);
    EXPECT_FALSE(trap->armed);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(log.Count("pressure plate"), 0) << log.All();

    tamblo->ForcePositionTo(StandingAt({0, 82}));
    Frames(10);
    EXPECT_FALSE(plate->pressed);
    EXPECT_TRUE(trap->armed);
    EXPECT_EQ(sent, std::vector<bool>{false});
    EXPECT_EQ(log.Count("Deactivated pressure plate with id: 2"), 1);
    Engine().EventBus()->Unregister(id);
}

// Walks to another room, opens and closes the pause screen there and walks back, as the level
// scene does it: only the shown room's scripts hear the activation hooks.
TEST_F(SpikeTrapTest, TrapsStillObeyTheirPlateAfterAPauseInAnotherRoom) {
    const auto trap = Spike(1);
    Plate(1, {0, 64});
    const auto crate = Crate({-150, 64});
    const auto level = Engine().PeekScene();
    level->OnActivate(); // the level scene is shown with the start room first
    const auto otherRoom = MakeRoom();

    Frames(2);
    EnterRoom(otherRoom);
    Frames(2);
    Engine().PushScene(std::make_shared<quorl::Scene>()); // pause
    Frames(2);
    Engine().PopScene();
    ASSERT_EQ(Engine().PeekScene(), level);
    Frames(2);
    EnterRoom(startRoom);
    Frames(2);

    testsupport::LogCapture log;
    crate->ForcePositionTo({0, 64});
    Frames(2);
    EXPECT_FALSE(trap->armed);
    EXPECT_EQ(log.Count("Deactivating spike trap with id: 1"), 1);
    crate->ForcePositionTo({0, 89}); // still touching the plate, 25 pixels off its centre
    Frames(2);
    EXPECT_EQ(log.Count("Deactivated pressure plate with id: 1"), 1);
    EXPECT_TRUE(trap->armed);
}

TEST_F(SpikeTrapTest, APressBeforeTheTrapsFirstUpdateDisarmsItWithoutItsParts) {
    const auto trap = Spike(2);
    Plate(2, {0, 64});
    Crate({0, 64});
    Engine().PeekScene()->OnActivate();
    Physics().Update(); // the physics of a frame in which the scene was pushed mid-update
    EXPECT_FALSE(trap->armed);
    EXPECT_EQ(trap->sprite, nullptr);
    Frames(1);
    EXPECT_NE(trap->sprite, nullptr);
    EXPECT_FALSE(trap->armed);
}

TEST_F(SpikeTrapTest, ADestroyedTrapIsNoLongerCalledAndAPopEndsEveryRegistration) {
    std::weak_ptr<SpikeTrap> gone;
    std::uint32_t registration = 0;
    {
        const auto trap = Spike(1);
        Frames(1);
        registration = trap->plateToggles.Id();
        gone = trap;
        const auto object = trap->GameObject().lock();
        levelgen::Retire(object);
    }
    ASSERT_TRUE(gone.expired());
    ASSERT_TRUE(Engine().EventBus()->IsRegistered(registration));
    testsupport::LogCapture log;
    Engine().EventBus()->Dispatch(events::PressurePlateToggledEvent{1, true});
    EXPECT_EQ(log.Count("spike trap"), 0);
    Engine().PopScene();
    EXPECT_FALSE(Engine().EventBus()->IsRegistered(registration));
}

} // namespace
