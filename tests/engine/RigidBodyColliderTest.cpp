/*
 * Colliders and rigid bodies are checked here as plain holders of values, without an engine or a
 * physics step. Each test builds them through their constructors, sometimes changes them through
 * setters, and reads the values back. Only the test of component order puts them on a game object.
 */
#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"
#include "quorl/GameObject.h"
#include "quorl/RigidBody.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using quorl::BodyType;
using quorl::BoxCollider;
using quorl::CircleCollider;
using quorl::Collider;

// These are the values that boxes, circles and plain colliders have in common, so one helper can
// check all three through the base class.
struct ExpectedCollider {
    bool isTrigger;
    double offsetX;
    double offsetY;
    bool givesFeedback;
};

void ExpectColliderFields(const Collider& collider, const ExpectedCollider& expected) {
    EXPECT_EQ(collider.IsTrigger(), expected.isTrigger);
    EXPECT_EQ(collider.OffsetX(), expected.offsetX);
    EXPECT_EQ(collider.OffsetY(), expected.offsetY);
    EXPECT_EQ(collider.GivesFeedback(), expected.givesFeedback);
}

// Neighbouring arguments mostly differ, so that swapped ones show: 28 by 40 tells width from
// height, and offsets of -5 and 7 tell x from y. The rows go from no arguments to the full list,
// and what a shorter overload leaves out must be zero or false. Exact comparison is fine because
// whole numbers this small have exact doubles.
TEST(ColliderTest, EveryOverloadFillsItsArgumentsInOrderAndDefaultsTheRest) {
    struct Case {
        BoxCollider box;
        double width;
        double height;
        ExpectedCollider expected;
    };
    const Case boxes[] = {
        {BoxCollider(), 0.0, 0.0, {false, 0.0, 0.0, false}},
        {BoxCollider(28, 40, true), 28.0, 40.0, {true, 0.0, 0.0, false}},
        {BoxCollider(96, 96, true, 3, 2), 96.0, 96.0, {true, 3.0, 2.0, false}},
        {BoxCollider(704, 96, false, -5, 7, true), 704.0, 96.0, {false, -5.0, 7.0, true}},
    };
    for (const Case& c : boxes) {
        EXPECT_EQ(c.box.width, c.width);
        EXPECT_EQ(c.box.height, c.height);
        ExpectColliderFields(c.box, c.expected);
    }

    struct CircleCase {
        CircleCollider circle;
        double radius;
        ExpectedCollider expected;
    };
    const CircleCase circles[] = {
        {CircleCollider(), 0.0, {false, 0.0, 0.0, false}},
        {CircleCollider(12, true), 12.0, {true, 0.0, 0.0, false}},
        {CircleCollider(5, false, 1, -2), 5.0, {false, 1.0, -2.0, false}},
        {CircleCollider(8, false, 0, 20, true), 8.0, {false, 0.0, 20.0, true}},
    };
    for (const CircleCase& c : circles) {
        EXPECT_EQ(c.circle.radius, c.radius);
        ExpectColliderFields(c.circle, c.expected);
    }

    ExpectColliderFields(Collider(true), {true, 0.0, 0.0, false});
    ExpectColliderFields(Collider(false, 4, 6), {false, 4.0, 6.0, false});
    ExpectColliderFields(Collider(true, 4, 6, true), {true, 4.0, 6.0, true});
}

// Both flags start as false and the vertical offset as 2; the offset must outlast the two changes.
TEST(ColliderTest, TriggerAndFeedbackFlagsCanBeChangedLater) {
    BoxCollider door(96, 96, false, 0, 2);
    door.IsTrigger(true);
    door.GivesFeedback(true);
    ExpectColliderFields(door, {true, 0.0, 2.0, true});
}

// The lookup is by base class, so both shapes match, and the single form returns the one added
// first. Adding the box before the circle would turn the answer round.
TEST(ColliderTest, ShapesAreFoundAsCollidersInComponentOrder) {
    auto object = std::make_shared<quorl::GameObject>("thing", "Untagged", 0);
    auto circle = std::make_shared<CircleCollider>(8, false);
    auto box = std::make_shared<BoxCollider>(10, 10, true);
    quorl::GameObject::AddComponent(object, circle);
    quorl::GameObject::AddComponent(object, box);
    EXPECT_EQ(object->GetComponent<Collider>(), circle);
    EXPECT_EQ(object->GetComponents<Collider>().size(), 2u);
}

TEST(RigidBodyTest, KeepsItsConstructorValuesAndStartsWithoutForce) {
    const quorl::RigidBody body(2.0, 1.5, BodyType::dynamicBody, 25.0f);
    EXPECT_EQ(body.Mass(), 2.0);
    EXPECT_EQ(body.GravityScale(), 1.5);
    EXPECT_EQ(body.Type(), BodyType::dynamicBody);
    EXPECT_EQ(body.LinearDamping(), 25.0f);
    EXPECT_EQ(body.Force().x, 0.0);
    EXPECT_EQ(body.Force().y, 0.0);
}

// If forces were summed, the result would be (2, 14). A caller with several forces for one step
// has to add them up before calling.
TEST(RigidBodyTest, AddForceReplacesThePendingForce) {
    quorl::RigidBody body(1.0, 1.0, BodyType::dynamicBody, 0.0f);
    body.AddForce({3.0, 4.0});
    body.AddForce({-1.0, 10.0});
    EXPECT_EQ(body.Force().x, -1.0);
    EXPECT_EQ(body.Force().y, 10.0);
}

// The numbers are part of the contract, so reordering the enumerators would break it. The value 7
// is none of the three and must be kept as it is, neither rejected nor clamped.
TEST(RigidBodyTest, BodyTypeValuesAreThoseOfThePhysicsLibrary) {
    EXPECT_EQ(static_cast<int>(BodyType::staticBody), 0);
    EXPECT_EQ(static_cast<int>(BodyType::kinematicBody), 1);
    EXPECT_EQ(static_cast<int>(BodyType::dynamicBody), 2);
    // Any other value survives the round trip.
    const quorl::RigidBody odd(1.0, 1.0, static_cast<BodyType>(7), 0.0f);
    EXPECT_EQ(static_cast<int>(odd.Type()), 7);
}

} // namespace
