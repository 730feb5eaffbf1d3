/*
 * Sets up small groups of colliders, runs the physics one update at a time and checks whose
 * scripts are told of a contact, in what order, and when the calls end. Spawn places an object,
 * Listen gives it a script that writes its calls into the shared journal, and Step runs one
 * update. An entry such as "Player.enter:Door" means that Player was handed Door's collider. The
 * journal grows across updates, so a test clears it before the stage it wants to look at alone,
 * and the table tests call StartOver for each case.
 */
#include "PhysicsFixture.h"

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using quorl::BoxCollider;
using quorl::CircleCollider;
using Journal = std::vector<std::string>;

class PhysicsContactTest : public testsupport::PhysicsFixture {};

TEST_F(PhysicsContactTest, ANewContactGetsEnterAndStayInTheSameUpdateThenStayOnly) {
    auto door = std::make_shared<BoxCollider>(96, 96, true);
    Spawn("Door", {100, 100}, {door});
    auto player = Spawn("Player", {110, 100}, {Dynamic(), std::make_shared<CircleCollider>(8, false)});
    std::shared_ptr<quorl::Collider> seen;
    // Journal entries hold only names, so this hook keeps the collider itself, to show that the
    // player is handed the door's own shape and not its own.
    Listen(player)->onEnter = [&seen](const std::shared_ptr<quorl::Collider>& other) { seen = other; };

    Step();
    EXPECT_EQ(journal, (Journal{"Player.enter:Door", "Player.stay:Door"}));
    EXPECT_EQ(seen, door);

    journal.clear();
    Step();
    EXPECT_EQ(journal, (Journal{"Player.stay:Door"}));
}

// One dynamic object A overlapping a kinematic object B; who hears of the contact.
TEST_F(PhysicsContactTest, AColliderReportsToTheOtherSideWhenItIsATriggerOrGivesFeedback) {
    struct Flags {
        bool trigger;
        bool feedback;
    };
    struct Case {
        const char* what;
        Flags a;
        Flags b;
        bool aHears;
        bool bHears;
    };
    // What a listener hears depends on the flags of the other collider, not on its own. In the
    // second row B is a trigger and A is plain, so A hears of B while B hears nothing. Both flags
    // on one collider, as in the last row, still give a single enter.
    const Case cases[] = {
        {"solid against solid", {false, false}, {false, false}, false, false},
        {"trigger against solid", {false, false}, {true, false}, true, false},
        {"solid against trigger", {true, false}, {false, false}, false, true},
        {"feedback against solid", {false, false}, {false, true}, true, false},
        {"feedback against feedback", {false, true}, {false, true}, true, true},
        {"trigger against trigger", {true, false}, {true, false}, true, true},
        {"trigger with feedback against solid", {false, false}, {true, true}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        auto a = Spawn("A", {0, 0}, {Dynamic(), std::make_shared<CircleCollider>(10, c.a.trigger, 0, 0, c.a.feedback)});
        // The box spans x from 2 to 22 and the circle reaches x = 10, so they overlap by 8 from
        // the first update on.
        auto b = Spawn("B", {12, 0}, {std::make_shared<BoxCollider>(20, 20, c.b.trigger, 0, 0, c.b.feedback)});
        Listen(a);
        Listen(b);
        Step();
        Journal expected;
        if (c.bHears) {
            expected.push_back("B.enter:A");
        }
        if (c.aHears) {
            expected.push_back("A.enter:B");
        }
        Journal enters;
        for (const std::string& line : journal) {
            if (line.find(".enter:") != std::string::npos) {
                enters.push_back(line);
            }
        }
        // Both lists are sorted because this test fixes who hears, not which of the two hears
        // first.
        std::sort(enters.begin(), enters.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(enters, expected);
        EXPECT_EQ(journal.size(), 2 * expected.size()) << "every enter comes with a stay";
    }
}

TEST_F(PhysicsContactTest, TwoReportingCollidersTellTheSecondObjectFirstThenTheFirst) {
    auto a = Spawn("A", {0, 0}, {Dynamic(), std::make_shared<CircleCollider>(10, false, 0, 0, true)});
    auto b = Spawn("B", {12, 0}, {std::make_shared<CircleCollider>(10, true)});
    Listen(a);
    Listen(b);
    Step();
    ASSERT_EQ(journal.size(), 4u);
    // "X.enter:Y": the first call hands Y's collider to X, the second X's collider to Y.
    const std::string first = journal[0];
    const std::string second = journal[1];
    // The test doesn't assume which object the contact lists first, but reads it from the first
    // entry. One character is enough as the names are single letters: "A.enter:B" gives A and B,
    // so the second entry has to be "B.enter:A", and the stays follow in the same order.
    const std::string firstListener = first.substr(0, 1);
    const std::string firstOther = first.substr(first.size() - 1);
    EXPECT_EQ(second, firstOther + ".enter:" + firstListener);
    EXPECT_EQ(journal[2], firstListener + ".stay:" + firstOther);
    EXPECT_EQ(journal[3], firstOther + ".stay:" + firstListener);
}

TEST_F(PhysicsContactTest, AStoredSilentContactReportsStayOnceAColliderBecomesATrigger) {
    auto door = std::make_shared<BoxCollider>(32, 32, false);
    Spawn("Door", {0, 0}, {door});
    // The door's edge is at 16 and the circle starts at 20 - 8 = 12, so they overlap by 4. The
    // first update therefore stores a contact between two solid shapes, of which nobody is told.
    auto player = Spawn("Player", {20, 0}, {Dynamic(), std::make_shared<CircleCollider>(8, false)});
    Listen(player);
    Step();
    EXPECT_TRUE(journal.empty());

    door->IsTrigger(true);
    Step();
    // No enter comes here: the contact began while the door was solid, and changing the flag
    // doesn't begin it anew.
    EXPECT_EQ(journal, (Journal{"Player.stay:Door"}));
}

TEST_F(PhysicsContactTest, ATriggerStopsPushingTheUpdateAfterItsFlagIsSet) {
    auto gate = std::make_shared<BoxCollider>(32, 32, false);
    Spawn("Gate", {0, 0}, {gate});
    auto walker = Spawn("Walker", {-40, 0}, {Dynamic(), std::make_shared<CircleCollider>(8, false)});
    // The push is added again before each update, since a force counts for one update only.
    const auto walk = [&walker](int updates) {
        for (int i = 0; i < updates; ++i) {
            walker->GetComponent<quorl::RigidBody>()->AddForce({20, 0});
            Step();
        }
    };
    walk(200);
    // The gate's edge is at -16 and the walker's radius is 8, so its centre is stopped near -24;
    // the limit of -23 leaves one pixel of slack.
    EXPECT_LT(walker->Transform().position.x, -23.0) << "the solid gate holds the walker back";
    gate->IsTrigger(true);
    walk(200);
    EXPECT_GT(walker->Transform().position.x, 0.0) << "through the open gate";
}

TEST_F(PhysicsContactTest, ContactsEndWithAnExitWhenTheObjectsPartAndStayStops) {
    Spawn("Plate", {0, 0}, {std::make_shared<BoxCollider>(24, 24, true)});
    auto crate = Spawn("Crate", {0, 0}, {Dynamic(), std::make_shared<BoxCollider>(10, 10, false)});
    Listen(crate);
    Step();
    journal.clear();
    // One push is enough as the crate keeps its speed. It has to travel 12 + 5 = 17 px, half of
    // each box, before the two part.
    crate->GetComponent<quorl::RigidBody>()->AddForce({3200, 0}); // 100 px/s
    for (int i = 0; i < 72; ++i) {
        Step();
    }
    // Has to be an ASSERT, because back() must not be called on an empty vector.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "Crate.exit:Plate");
    journal.clear();
    Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsContactTest, ObjectsWithoutADynamicBodyNeverTouchNorDoTheShapesOfOneObject) {
    auto left = Spawn("Left", {0, 0}, {std::make_shared<CircleCollider>(10, true)});
    auto right = Spawn("Right", {5, 0}, {std::make_shared<CircleCollider>(10, true)});
    // This object does have a dynamic body, so the silence between its two shapes comes from their
    // sharing one object. It stands at 300, far from the other two, to keep them out of the
    // result.
    auto both =
        Spawn("Both", {300, 300},
              {Dynamic(), std::make_shared<CircleCollider>(10, true), std::make_shared<BoxCollider>(8, 8, true)});
    Listen(left);
    Listen(right);
    Listen(both);
    Step();
    Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsContactTest, InactiveObjectsAreSimulatedAndHearLikeActiveOnes) {
    auto spike = Spawn("Spike", {0, 0}, {std::make_shared<BoxCollider>(28, 28, true)});
    spike->Active(false);
    auto player = Spawn("Player", {4, 0}, {Dynamic(), std::make_shared<CircleCollider>(8, false)});
    // Both sides are switched off, so the test covers an inactive object as the thing touched and
    // as the listener.
    player->Active(false);
    Listen(player);
    Step();
    EXPECT_EQ(journal, (Journal{"Player.enter:Spike", "Player.stay:Spike"}));
}

TEST_F(PhysicsContactTest, OnlyTheObjectsOwnScriptsHearNotThoseOfItsChildren) {
    Spawn("Potion", {0, 0}, {std::make_shared<CircleCollider>(20, true)});
    auto player = Spawn("Player", {4, 0}, {Dynamic(), std::make_shared<CircleCollider>(8, false)});
    auto weapon = std::make_shared<quorl::GameObject>("Weapon", "Weapon", 3);
    quorl::GameObject::AddChild(player, weapon);
    // Only the child listens. The player overlaps the potion but has no journal script, so any
    // entry would have to come from a call passed down to the weapon.
    Listen(weapon);
    Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsContactTest, EmptyShapesFromBrokenColliderFilesSimulateWithoutTrouble) {
    struct Case {
        const char* what;
        std::shared_ptr<quorl::Collider> shape;
    };
    const Case cases[] = {
        {"box of no size", std::make_shared<BoxCollider>()},
        {"circle of radius 0", std::make_shared<CircleCollider>(0, false, 0, 0, false)},
        {"default circle", std::make_shared<CircleCollider>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        // The wall's left edge is at 20 and the plate ends at 12, so the empty shape starts inside
        // the plate and clear of the wall. The wall gives feedback, so touching it later may add
        // entries; that is why only the first one is compared.
        Spawn("Wall", {30, 0},
              {std::make_shared<BoxCollider>(20, 200, false, 0, 0, true),
               std::make_shared<quorl::RigidBody>(1.0, 1.0, quorl::BodyType::staticBody, 0.0f)});
        Spawn("Plate", {0, 0}, {std::make_shared<BoxCollider>(24, 24, true)});
        auto empty = Spawn("Empty", {0, 0}, {Dynamic(), c.shape});
        Listen(empty);
        for (int i = 0; i < 100; ++i) {
            empty->GetComponent<quorl::RigidBody>()->AddForce({200, 0});
            Step();
        }
        ASSERT_GE(journal.size(), 2u);
        EXPECT_EQ(journal[0], "Empty.enter:Plate") << "an empty shape still finds the trigger it stands in";
    }
}

} // namespace
