/*
 * Checks how a physics step turns forces, damping, mass and forced positions into object
 * positions, and when those positions are written back. Most tests spawn an object, set a force on
 * its RigidBody, call Step and compare the transform with the distance from OneStepTravel. Forces
 * must be set before the Step that uses them, because each step clears them. Other tests cover
 * parents, whose children hold positions relative to them, and world resets, after which bodies
 * are made again from the objects in the scene's list.
 */
#include "LogCapture.h"
#include "PhysicsFixture.h"

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"
#include "quorl/Time.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using quorl::BodyType;
using quorl::BoxCollider;
using quorl::CircleCollider;
using quorl::Point;
using quorl::RigidBody;

// Pixels a resting body of `mass` travels in one step after the force's impulse, without damping.
double OneStepTravel(double force, double mass, double timeScale) {
    // The pixel scale divides here and multiplies below, so it cancels out: a force of 10 on a
    // mass of 2 at scale 1 travels 5 times the time step, in pixels.
    const double impulse = force / quorl::PIXELS_PER_METER * timeScale;
    return impulse / mass * quorl::PHYSICS_TIME_STEP * quorl::PIXELS_PER_METER;
}

constexpr double PIXEL_TOLERANCE = 1e-4;

class PhysicsMotionTest : public testsupport::PhysicsFixture {};

TEST_F(PhysicsMotionTest, AnUpwardForceMovesTheObjectUpTheScreen) {
    auto player = Spawn("Player", {100, 200}, {Dynamic(2.0), std::make_shared<CircleCollider>(8, false)});
    player->GetComponent<RigidBody>()->AddForce({0, 10});
    Step();
    EXPECT_NEAR(player->Transform().position.x, 100.0, PIXEL_TOLERANCE);
    // A positive y force points up while screen y grows downwards, so the travel is subtracted.
    EXPECT_NEAR(player->Transform().position.y, 200.0 - OneStepTravel(10, 2.0, 1.0), PIXEL_TOLERANCE);
}

TEST_F(PhysicsMotionTest, TheTimeScaleMultipliesTheImpulse) {
    // All four scales lie within the range of 0.5 to 2 that the setter keeps unchanged. With force
    // 500 and mass 2 the travel is 125, 250, 325 and 500 time steps' worth of pixels.
    for (const double scale : {0.5, 1.0, 1.3, 2.0}) {
        SCOPED_TRACE(scale);
        StartOver();
        quorl::Time::TimeScale(scale);
        auto arrow = Spawn("Arrow", {0, 0}, {Dynamic(2.0), std::make_shared<CircleCollider>(5, true)});
        arrow->GetComponent<RigidBody>()->AddForce({500, 0});
        Step();
        EXPECT_NEAR(arrow->Transform().position.x, OneStepTravel(500, 2.0, scale), PIXEL_TOLERANCE);
    }
}

TEST_F(PhysicsMotionTest, AForceIsAppliedOnceThenClearedAndOnlyTheLastOneCounts) {
    auto crate = Spawn("Crate", {0, 0}, {Dynamic(1.0), std::make_shared<BoxCollider>(10, 10, false)});
    auto body = crate->GetComponent<RigidBody>();
    body->AddForce({0, 900});
    // Replaces the force above. If the two were summed, the crate would also move along y and fail
    // the check on it below.
    body->AddForce({320, 0});
    Step();
    EXPECT_EQ(body->Force().x, 0.0);
    EXPECT_EQ(body->Force().y, 0.0);
    const double travel = OneStepTravel(320, 1.0, 1.0);
    EXPECT_NEAR(crate->Transform().position.x, travel, PIXEL_TOLERANCE);
    EXPECT_NEAR(crate->Transform().position.y, 0.0, PIXEL_TOLERANCE);
    // Without damping the body keeps its speed, with no second push.
    Step();
    // A force that was not cleared would push again in the second step and bring the crate to
    // three times the travel.
    EXPECT_NEAR(crate->Transform().position.x, 2 * travel, PIXEL_TOLERANCE);
}

TEST_F(PhysicsMotionTest, DampingIsReadFromTheRigidBody) {
    // Same mass and force, so only the damping differs. The two start 100 pixels apart with radius
    // 4 and do not touch.
    auto slow = Spawn("Slow", {0, 0}, {Dynamic(1.0, 30.0f), std::make_shared<CircleCollider>(4, true)});
    auto fast = Spawn("Fast", {0, 100}, {Dynamic(1.0, 0.0f), std::make_shared<CircleCollider>(4, true)});
    slow->GetComponent<RigidBody>()->AddForce({320, 0});
    fast->GetComponent<RigidBody>()->AddForce({320, 0});
    Step();
    EXPECT_LT(slow->Transform().position.x, fast->Transform().position.x);
}

TEST_F(PhysicsMotionTest, BodiesThatAreNotDynamicIgnoreForces) {
    struct Case {
        const char* what;
        // Kept here as well as in the spawned object, so the test can set and read the force
        // directly.
        std::shared_ptr<RigidBody> body;
    };
    const Case cases[] = {
        {"static", std::make_shared<RigidBody>(1.0, 1.0, BodyType::staticBody, 0.0f)},
        {"kinematic", std::make_shared<RigidBody>(1.0, 1.0, BodyType::kinematicBody, 0.0f)},
        {"any other value is kinematic", std::make_shared<RigidBody>(1.0, 1.0, static_cast<BodyType>(7), 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        auto object = Spawn("Thing", {50, 60}, {c.body, std::make_shared<BoxCollider>(10, 10, false)});
        c.body->AddForce({1000, 1000});
        Step();
        // Compared exactly, since a body that ignores forces must not drift at all.
        EXPECT_EQ(object->Transform().position.x, 50.0);
        EXPECT_EQ(object->Transform().position.y, 60.0);
        // The force is cleared even though it moved nothing.
        EXPECT_EQ(c.body->Force().x, 0.0);
    }
}

TEST_F(PhysicsMotionTest, AnOddBodyTypeBehavesKinematicInContacts) {
    // Kinematic bodies touch dynamic ones only: an odd-typed body next to a kinematic one stays silent.
    auto odd = Spawn("Odd", {0, 0},
                     {std::make_shared<RigidBody>(1.0, 1.0, static_cast<BodyType>(7), 0.0f),
                      std::make_shared<CircleCollider>(10, true)});
    // Having no RigidBody, this one counts as kinematic. The centres are 5 apart and the radii add
    // up to 20, so the shapes do overlap and distance is not what keeps the journal empty.
    auto plain = Spawn("Plain", {5, 0}, {std::make_shared<CircleCollider>(10, true)});
    Listen(odd);
    Listen(plain);
    Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsMotionTest, SolidShapesStopAMovingBody) {
    Spawn("Wall", {50, 0},
          {std::make_shared<BoxCollider>(32, 200, false, 0, 0, true),
           std::make_shared<RigidBody>(1.0, 1.0, BodyType::staticBody, 0.0f)});
    auto player = Spawn("Player", {0, 0}, {Dynamic(2.0, 25.0f), std::make_shared<CircleCollider>(8, false)});
    // The force is set again before each step because the step clears it; with damping 25 a single
    // push would soon die out.
    for (int i = 0; i < 300; ++i) {
        player->GetComponent<RigidBody>()->AddForce({96 * 3, 0});
        Step();
    }
    // The wall's face is at x = 34; the circle's radius 8 keeps its centre at about 26.
    EXPECT_NEAR(player->Transform().position.x, 26.0, 0.5);
}

TEST_F(PhysicsMotionTest, WriteBackIsRelativeToALivingParent) {
    // This pointer has to outlive Step, as the write-back needs the parent alive to work out the
    // relative position.
    auto root = std::make_shared<quorl::GameObject>("Room", "Room", 0);
    root->Transform().position = {640, 360};
    auto slime = Spawn("Slime", {10, 20}, {Dynamic(1.0), std::make_shared<CircleCollider>(8, false)});
    quorl::GameObject::AddChild(root, slime);
    slime->GetComponent<RigidBody>()->AddForce({320, 0});
    Step();
    // The result stays in the parent's space: 10 plus the travel. Writing the world position
    // instead would give about 650.
    EXPECT_NEAR(slime->Transform().position.x, 10.0 + OneStepTravel(320, 1.0, 1.0), 1e-3);
    EXPECT_NEAR(slime->Transform().position.y, 20.0, 1e-3);
}

TEST_F(PhysicsMotionTest, AChildOfAParentWithARigidBodyIsNeverWrittenBack) {
    auto knight = Spawn("Knight", {100, 100}, {Dynamic(2.0), std::make_shared<CircleCollider>(8, false)});
    auto sword = Spawn("Sword", {18, 1}, {Dynamic(1.0), std::make_shared<CircleCollider>(4, true)});
    quorl::GameObject::AddChild(knight, sword);
    knight->GetComponent<RigidBody>()->AddForce({640, 0});
    // Without this force the sword would have little reason to move, and the exact checks below
    // would prove less.
    sword->GetComponent<RigidBody>()->AddForce({0, 640});
    Step();
    EXPECT_EQ(sword->Transform().position.x, 18.0);
    EXPECT_EQ(sword->Transform().position.y, 1.0);
    EXPECT_GT(knight->Transform().position.x, 100.0);
}

TEST_F(PhysicsMotionTest, AChildGetsItsBodyAtItsWorldPosition) {
    auto root = std::make_shared<quorl::GameObject>("Room", "Room", 0);
    root->Transform().position = {640, 360};
    // Its world position is 640 - 32 = 608, just where the player stands. A body placed at the
    // local -32 would be far away and bring no trigger lines.
    auto plate = Spawn("Plate", {-32, 0}, {std::make_shared<BoxCollider>(24, 24, true)});
    quorl::GameObject::AddChild(root, plate);
    auto player = Spawn("Player", {608, 360}, {Dynamic(), std::make_shared<CircleCollider>(8, false)});
    Listen(player);
    Step();
    // A single step reports both the enter and the first stay.
    EXPECT_EQ(journal, (testsupport::TriggerJournal::Lines{"Player.enter:Plate", "Player.stay:Plate"}));
}

TEST_F(PhysicsMotionTest, AForcedPositionMovesTheBodyOnceAndSkipsThatUpdatesForce) {
    auto root = std::make_shared<quorl::GameObject>("Room", "Room", 0);
    root->Transform().position = {640, 360};
    auto player = Spawn("Player", {0, 0}, {Dynamic(2.0), std::make_shared<CircleCollider>(8, false)});
    quorl::GameObject::AddChild(root, player);
    auto body = player->GetComponent<RigidBody>();
    // Forced positions are relative to the parent too, so the point that wins puts the body at
    // world (406.4, 344).
    player->ForcePositionTo({50, 50});
    player->ForcePositionTo({-233.6, -16}); // the second point wins
    body->AddForce({3200, 0});
    Step();
    EXPECT_FALSE(player->HasForcedPosition());
    EXPECT_NEAR(player->Transform().position.x, -233.6, 1e-3);
    EXPECT_NEAR(player->Transform().position.y, -16.0, 1e-3);
    EXPECT_EQ(body->Force().x, 0.0) << "the skipped force is cleared all the same";
    // With no new force or forced position, this step shows that the move left no speed behind.
    Step();
    EXPECT_NEAR(player->Transform().position.x, -233.6, 1e-3) << "the body moves once and stays";
}

TEST_F(PhysicsMotionTest, ASetPositionIsUndoneByTheWriteBackUnlessAResetFollows) {
    auto player = Spawn("Player", {10, 10}, {Dynamic(), std::make_shared<CircleCollider>(8, false)});
    Step();
    // Writing the transform does not move the body, so the next step puts the body's own position,
    // 10, back over it.
    player->Transform().position = {300, 300};
    Step();
    EXPECT_NEAR(player->Transform().position.x, 10.0, 1e-3);

    player->Transform().position = {300, 300};
    // Must exist before the reset in order to catch its message.
    const testsupport::LogCapture log;
    // The reset makes the body anew from the transform, so this time 300 survives the step.
    Physics().ResetWorld();
    Step();
    EXPECT_EQ(log.Count("Resetting physics world"), 1);
    EXPECT_NEAR(player->Transform().position.x, 300.0, 1e-3);
    EXPECT_NEAR(player->Transform().position.y, 300.0, 1e-3);
}

TEST_F(PhysicsMotionTest, ABodyKeepsMovingAfterItsObjectLeavesTheListUntilAReset) {
    auto arrow = Spawn("Arrow", {0, 0}, {Dynamic(), std::make_shared<CircleCollider>(5, true)});
    arrow->GetComponent<RigidBody>()->AddForce({3200, 0});
    Step();
    // The local pointer keeps the arrow alive, and its body goes on writing to it: two steps give
    // twice the travel.
    scene->Contents().clear();
    Step();
    EXPECT_NEAR(arrow->Transform().position.x, 2 * OneStepTravel(3200, 1.0, 1.0), PIXEL_TOLERANCE);

    const testsupport::LogDiscard quiet;
    Physics().ResetWorld();
    Step();
    // Set after the rebuilding step, so a body that was still moving would carry the arrow away
    // from 0 in the next one.
    arrow->Transform().position = {0, 0};
    Step();
    EXPECT_EQ(arrow->Transform().position.x, 0.0) << "no body once the world is rebuilt without it";
}

TEST_F(PhysicsMotionTest, AnObjectWithoutAShapeGetsNoBodyButItsForceIsCleared) {
    // A plain Collider brings no shape, unlike the box and circle types.
    auto ghost = Spawn("Ghost", {5, 5}, {Dynamic(), std::make_shared<quorl::Collider>(true)});
    ghost->GetComponent<RigidBody>()->AddForce({1000, 0});
    Step();
    EXPECT_EQ(ghost->Transform().position.x, 5.0);
    EXPECT_EQ(ghost->GetComponent<RigidBody>()->Force().x, 0.0);
}

TEST_F(PhysicsMotionTest, MassIsReadWhenTheBodyIsMadeAndAgainAfterAReset) {
    auto crate = Spawn("Crate", {0, 0}, {Dynamic(1.0), std::make_shared<BoxCollider>(10, 10, false)});
    auto body = crate->GetComponent<RigidBody>();
    Step();
    // The existing body keeps mass 1, so the force of 320 still gives four times the travel that
    // mass 4 would.
    body->Mass(4.0);
    body->AddForce({320, 0});
    Step();
    const double lightTravel = crate->Transform().position.x;
    EXPECT_NEAR(lightTravel, OneStepTravel(320, 1.0, 1.0), PIXEL_TOLERANCE);

    StartOver();
    crate->Transform().position = {0, 0};
    // Back in the list, the crate gets a new body that reads mass 4. The travel drops from 320 to
    // 80 time steps' worth of pixels, measured from the origin set above.
    scene->Contents().push_back(crate);
    body->AddForce({320, 0});
    Step();
    EXPECT_NEAR(crate->Transform().position.x, OneStepTravel(320, 4.0, 1.0), PIXEL_TOLERANCE);
}

} // namespace
