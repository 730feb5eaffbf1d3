/*
 * Checks how physics bodies come and go with their objects, scenes and world: queued removals,
 * requested resets, and scenes that are covered, popped or freed. Destroying an object or calling
 * ResetWorld only leaves a request, which a later Step carries out, so the tests look at the state
 * both before and after that Step. The journal shows who was told, weak pointers show whether the
 * physics still holds an object, and positions show whether a body still writes to its object. The
 * scene on top of the engine's stack decides which bodies move and whose removals run.
 */
#include "LogCapture.h"
#include "PhysicsFixture.h"

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using quorl::BoxCollider;
using quorl::CircleCollider;
using quorl::GameObject;
using quorl::RigidBody;
using Lines = testsupport::TriggerJournal::Lines;

// For reports whose order is the physics library's order of the contacts.
Lines Sorted(Lines lines) {
    // The list is taken by value, so sorting leaves the caller's journal in its real order.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The two helpers make a pair that reports in one direction by default: a Trigger listens from the
// start, while a Feeler writes nothing until a test calls Listen on it.
class PhysicsLifecycleTest : public testsupport::PhysicsFixture {
protected:
    // A dynamic object whose solid collider gives feedback, so the trigger it stands on hears of it.
    std::shared_ptr<GameObject> Feeler(const std::string& name, quorl::Point position) {
        return Spawn(name, position, {Dynamic(), std::make_shared<CircleCollider>(6, false, 0, 0, true)});
    }
    // Has no rigid body, so it meets only objects with a dynamic one; two of these never touch
    // each other.
    std::shared_ptr<GameObject> Trigger(const std::string& name, quorl::Point position, double size = 24) {
        auto trigger = Spawn(name, position, {std::make_shared<BoxCollider>(size, size, true)});
        Listen(trigger);
        return trigger;
    }
};

TEST_F(PhysicsLifecycleTest, ADestroyedObjectsBodyTakesPartInTheNextUpdateAndGoesAtItsEnd) {
    Trigger("Plate", {0, 0});
    auto crate = Feeler("Crate", {0, 0});
    Step();
    EXPECT_EQ(journal, (Lines{"Plate.enter:Crate", "Plate.stay:Crate"}));
    journal.clear();

    const std::weak_ptr<GameObject> watch = crate;
    const testsupport::LogCapture log;
    GameObject::Destroy(crate);
    // Drops the test's own reference. Without this the object would outlive its removal and the
    // last check could not hold.
    crate.reset();
    EXPECT_FALSE(watch.expired()) << "the removal queue holds the object";
    EXPECT_EQ(log.All(), "");

    Step();
    // The stay shows that the body was still there for this update's contacts; the exit comes from
    // the removal that follows them.
    EXPECT_EQ(journal, (Lines{"Plate.stay:Crate", "Plate.exit:Crate"}));
    EXPECT_TRUE(watch.expired()) << "nothing of the physics keeps the object after its removal";
}

TEST_F(PhysicsLifecycleTest, ExitCallbacksMayDestroyMoreObjectsWhileTheRemovalsRun) {
    Trigger("Plate", {0, 0});
    Trigger("Spike", {200, 0});
    Trigger("Gap", {400, 0});
    auto crate = Feeler("Crate", {0, 0});
    auto bomb = Feeler("Bomb", {200, 0});
    auto torch = Feeler("Torch", {400, 0});
    const std::weak_ptr<GameObject> watchCrate = crate;
    const std::weak_ptr<GameObject> watchBomb = bomb;
    const std::weak_ptr<GameObject> watchTorch = torch;
    // Holds the victim weakly, since a strong reference inside the callback would keep the object
    // alive and the expired checks at the end would fail.
    const auto destroyOnExit = [this](const std::string& trigger, const std::weak_ptr<GameObject>& victim) {
        GameObject::Find(trigger)->GetComponent<testsupport::TriggerJournal>()->onExit =
            [victim](const std::shared_ptr<quorl::Collider>&) {
                if (const auto living = victim.lock()) {
                    GameObject::Destroy(living);
                }
            };
    };
    destroyOnExit("Plate", watchBomb);
    destroyOnExit("Spike", watchTorch);
    crate.reset();
    bomb.reset();
    torch.reset();
    Step();
    journal.clear();

    // Starts a chain within one update: removing the crate makes Plate hear an exit, which
    // destroys the bomb; its removal makes Spike destroy the torch, and then Gap hears its exit.
    // Removals queued while the queue is being worked off must still be handled in the same run.
    GameObject::Destroy(watchCrate.lock());
    Step();
    ASSERT_EQ(journal.size(), 6u);
    // The three stays come in the library's contact order and are sorted, but the exits are
    // compared as they stand because the chain fixes their order.
    EXPECT_EQ(Sorted({journal.begin(), journal.begin() + 3}),
              (Lines{"Gap.stay:Torch", "Plate.stay:Crate", "Spike.stay:Bomb"}));
    EXPECT_EQ(Lines(journal.begin() + 3, journal.end()),
              (Lines{"Plate.exit:Crate", "Spike.exit:Bomb", "Gap.exit:Torch"}));
    EXPECT_TRUE(watchCrate.expired());
    EXPECT_TRUE(watchBomb.expired());
    EXPECT_TRUE(watchTorch.expired());
}

TEST_F(PhysicsLifecycleTest, DestroyingAnObjectOutsideTheTopScenesListLeavesItsBodyAlone) {
    auto arrow = Feeler("Arrow", {0, 0});
    Step();
    scene->Contents().clear(); // left the list, body kept
    const testsupport::LogCapture log;
    GameObject::Destroy(arrow);
    EXPECT_EQ(log.Count("GameObject not found in ActiveScene contents"), 1);
    // Gives a wrongly queued removal the chance to run. Removals come at the end of an update, so
    // only the position after the next one can tell whether the body is still there.
    Step();
    arrow->Transform().position = {77, 0};
    Step();
    // A living body overwrites its object's position, so the 77 set from outside is lost.
    EXPECT_EQ(arrow->Transform().position.x, 0.0) << "still written back: no removal was queued";
}

TEST_F(PhysicsLifecycleTest, AnObjectQueuedTwiceOrWithoutABodyIsHarmless) {
    auto crate = Feeler("Crate", {0, 0});
    // Never put into a scene, so no body was ever made for it.
    auto bystander = std::make_shared<GameObject>("Bystander", "Untagged", 0);
    Step();
    Physics().DestroyObject(crate);
    Physics().DestroyObject(crate);
    Physics().DestroyObject(bystander);
    Step();
    // With the list empty, the next update finds no crate to make a new body for. If the 77 stays,
    // the old body is gone and nothing has replaced it.
    scene->Contents().clear();
    crate->Transform().position = {77, 0};
    Step();
    EXPECT_EQ(crate->Transform().position.x, 77.0) << "its body is gone";
}

TEST_F(PhysicsLifecycleTest, AResetRequestedByAStayCallbackKeepsTheForceForTheRebuiltBody) {
    Spawn("Door_East", {0, 0}, {std::make_shared<BoxCollider>(96, 96, true)});
    auto player = Spawn("Player", {0, 0}, {Dynamic(2.0), std::make_shared<CircleCollider>(8, false)});
    auto body = player->GetComponent<RigidBody>();
    // Works in the order a room change needs: first the new position, from which the body will be
    // rebuilt, then the force, then the reset. The reset itself waits for the next update.
    Listen(player)->onStay = [this, &player, &body](const std::shared_ptr<quorl::Collider>&) {
        // Walking through the door: into the next room, still pushing east.
        player->Transform().position = {500, 500};
        body->AddForce({640, 0});
        Physics().ResetWorld();
        player->GetComponent<testsupport::TriggerJournal>()->onStay = nullptr;
    };
    Step();
    EXPECT_EQ(journal, (Lines{"Player.enter:Door_East", "Player.stay:Door_East"}));
    EXPECT_EQ(body->Force().x, 640.0) << "no forces are cleared after a reset request";
    journal.clear();

    const testsupport::LogCapture log;
    Step();
    EXPECT_EQ(log.Count("Resetting physics world"), 1);
    // The reset ends the old contact, so the player hears the exit from the door although it was
    // moved by hand. No enter follows, as the door reaches only to 48 and the player is now at
    // 500.
    EXPECT_EQ(journal, (Lines{"Player.exit:Door_East"}));
    // Being past 500 shows that the kept force acted on the new body in the same update that built
    // it.
    EXPECT_GT(player->Transform().position.x, 500.0);
    EXPECT_NEAR(player->Transform().position.y, 500.0, 1e-3);
}

TEST_F(PhysicsLifecycleTest, AResetRequestedDuringTheStepSkipsTheWriteBack) {
    Spawn("Spike", {0, 0}, {std::make_shared<BoxCollider>(28, 28, true)});
    auto player = Spawn("Player", {0, 0}, {Dynamic(), std::make_shared<CircleCollider>(8, false)});
    Listen(player)->onEnter = [this, &player](const std::shared_ptr<quorl::Collider>&) {
        player->Transform().position = {300, 300};
        Physics().ResetWorld();
    };
    Step();
    EXPECT_EQ(journal, (Lines{"Player.enter:Spike", "Player.stay:Spike"})) << "stay still runs";
    // Compared exactly, since nothing has written to the position after the script did. After the
    // rebuild the value has been through a body, so the later check allows a small difference.
    EXPECT_EQ(player->Transform().position.x, 300.0);
    EXPECT_EQ(player->Transform().position.y, 300.0);

    journal.clear();
    const testsupport::LogDiscard quiet;
    Step();
    EXPECT_EQ(journal, (Lines{"Player.exit:Spike"}));
    EXPECT_NEAR(player->Transform().position.x, 300.0, 1e-3) << "rebuilt where the script put it";
}

TEST_F(PhysicsLifecycleTest, ACoveredSceneStandsStillAndHearsNothingUntilItIsBackOnTop) {
    // Large enough that the player stays inside however far the pushes carry it, so no exit mixes
    // into the result.
    Trigger("Zone", {0, 0}, 1000);
    auto player = Feeler("Player", {0, 0});
    Listen(player);
    auto body = player->GetComponent<RigidBody>();
    body->AddForce({320, 0});
    Step();
    const double before = player->Transform().position.x;
    ASSERT_GT(before, 0.0);

    Engine().PushScene(std::make_shared<quorl::Scene>()); // the pause screen
    journal.clear();
    body->AddForce({320, 0});
    for (int i = 0; i < 3; ++i) {
        Step();
    }
    EXPECT_TRUE(journal.empty());
    // Equal and not just near: the speed from the first push must not carry the player on during
    // the pause either.
    EXPECT_EQ(player->Transform().position.x, before);
    EXPECT_EQ(body->Force().x, 320.0) << "the force waits for the scene to come back";

    Engine().PopScene();
    Step();
    // Only stays, with no new enter: the contact outlived the pause.
    EXPECT_EQ(Sorted(journal), (Lines{"Player.stay:Zone", "Zone.stay:Player"}));
    // If the first update moved the player by 1, the next should move it by about 2, old speed
    // plus an equal push. Losing either would give only about 1, so 1.5 lies between the two
    // outcomes.
    EXPECT_GT(player->Transform().position.x, before + 1.5 * (before - 0.0)) << "old speed plus the waiting push";
}

TEST_F(PhysicsLifecycleTest, APoppedScenesBodiesGoQuietlyAndTheNextSceneIsSimulatedAtOnce) {
    Trigger("Zone", {0, 0}, 1000);
    auto player = Feeler("Player", {0, 0});
    auto coin = Feeler("Coin", {30, 0});
    Listen(player);
    Step();
    const std::weak_ptr<GameObject> watchCoin = coin;
    const std::weak_ptr<GameObject> watchPlayer = player;
    GameObject::Destroy(coin);
    coin.reset();

    // The level is popped and the game-over screen pushed in the same frame.
    Engine().PopScene();
    // Empties the list because the fixture still holds the scene itself. Together with the resets
    // of the local pointers, this leaves the physics as the only possible owner of the player and
    // the coin.
    scene->Contents().clear();
    player.reset();
    auto gameOver = std::make_shared<quorl::Scene>();
    Engine().PushScene(gameOver);
    journal.clear();
    // Put together by hand and added to the new scene's own list, since the objects of this test's
    // first half belong to the fixture's scene.
    auto button = GameObject::Create_ComponentsFirst<GameObject>(
        {Dynamic(), std::make_shared<CircleCollider>(4, true)}, "Button", "Button", 4);
    gameOver->Contents().push_back(button);
    button->GetComponent<RigidBody>()->AddForce({320, 0});
    Step();
    EXPECT_TRUE(watchCoin.expired()) << "queued removals still happen";
    EXPECT_TRUE(watchPlayer.expired()) << "the popped scene's bodies went with it";
    EXPECT_TRUE(journal.empty()) << "nobody of the popped scene hears of it";
    EXPECT_GT(button->Transform().position.x, 0.0) << "the new top scene moves without a reset";
}

// Scene B with two overlapping colliders pushed over scene A with bodies of its own, once with A
// covered and once with A popped first: B's bodies meet and move in B's first update either way.
TEST_F(PhysicsLifecycleTest, TheTopSceneAlwaysGetsItsOwnBodiesStepped) {
    for (const bool popFirst : {false, true}) {
        StartOver();
        Trigger("Plate", {0, 0});
        Feeler("Crate", {0, 0});
        Step();
        journal.clear();
        if (popFirst) {
            Engine().PopScene();
        }
        const auto covering = std::make_shared<quorl::Scene>();
        Engine().PushScene(covering);
        auto sensor = GameObject::Create_ComponentsFirst<GameObject>({std::make_shared<BoxCollider>(40, 40, true)},
                                                                     "Sensor", "Untagged", 0);
        Listen(sensor);
        auto walker = GameObject::Create_ComponentsFirst<GameObject>(
            {Dynamic(), std::make_shared<CircleCollider>(6, false, 0, 0, true)}, "Walker", "Untagged", 0);
        covering->Contents() = {sensor, walker};
        walker->GetComponent<RigidBody>()->AddForce({320, 0});
        Step();
        // Naming the full journal also shows that Plate and Crate stay silent, whether their scene
        // is covered or popped.
        EXPECT_EQ(journal, (Lines{"Sensor.enter:Walker", "Sensor.stay:Walker"})) << "popped first: " << popFirst;
        EXPECT_GT(walker->Transform().position.x, 0.0) << "popped first: " << popFirst;
        Engine().PopScene();
        // The fixture's scene was taken off the stack in this round, so it goes back on; both
        // rounds then end with it on top.
        if (popFirst) {
            Engine().PushScene(scene);
        }
    }
}

// The crate is destroyed in the frame the pause screen opens: the plate hears it leave when the
// game goes on, not never (it would stay pressed) and not during the pause.
TEST_F(PhysicsLifecycleTest, ARemovalQueuedJustBeforeAPauseHappensWhenTheSceneIsBackOnTop) {
    Trigger("Plate", {0, 0});
    auto crate = Feeler("Crate", {0, 0});
    Step();
    journal.clear();
    const std::weak_ptr<GameObject> watch = crate;
    GameObject::Destroy(crate);
    // From here on only the queue can hold the crate, so a living object during the pause means
    // that its removal is still waiting.
    crate.reset();
    Engine().PushScene(std::make_shared<quorl::Scene>());
    Step();
    Step();
    EXPECT_TRUE(journal.empty()) << "a pause pauses";
    EXPECT_FALSE(watch.expired()) << "the removal waits with its scene";

    Engine().PopScene();
    Step();
    // The same two entries, in the same order, as for a removal without a pause.
    EXPECT_EQ(journal, (Lines{"Plate.stay:Crate", "Plate.exit:Crate"}));
    EXPECT_TRUE(watch.expired());
}

// A reset requested in the frame the pause screen opens rebuilds the level's bodies where their
// objects were put, however long the pause lasted.
TEST_F(PhysicsLifecycleTest, AResetRequestedJustBeforeAPauseRebuildsTheCoveredScenesBodies) {
    Trigger("Door", {0, 0});
    auto player = Feeler("Player", {0, 0});
    Listen(player);
    Step();
    journal.clear();
    player->Transform().position = {400, 0}; // into the next room
    // Without the reset, the body would still stand at 0 and would write that over the 400 set
    // above.
    Physics().ResetWorld();
    Engine().PushScene(std::make_shared<quorl::Scene>());
    const testsupport::LogDiscard quiet;
    Step();
    Step();
    Engine().PopScene();
    Step();
    // Both sides hear the exit, as the door is a trigger and the player's collider gives feedback.
    // The door ends at 12, so the rebuilt player no longer touches it.
    EXPECT_EQ(Sorted(journal), (Lines{"Door.exit:Player", "Player.exit:Door"}));
    EXPECT_NEAR(player->Transform().position.x, 400.0, 1e-3) << "rebuilt in the next room, not pulled back";
}

TEST_F(PhysicsLifecycleTest, WithNoSceneOnlyARequestedResetHappensAndNobodyIsTold) {
    Trigger("Plate", {0, 0});
    auto crate = Feeler("Crate", {0, 0});
    Step();
    journal.clear();
    Engine().PopScene();
    const testsupport::LogCapture log;
    // Plate and Crate are still in contact at this point. With their scene on top, a reset would
    // tell Plate of an exit; with no scene on the stack it must not.
    Physics().ResetWorld();
    Step();
    EXPECT_EQ(log.Count("Resetting physics world"), 1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsLifecycleTest, AResetAfterTheWorldsSceneWasFreedTellsNobody) {
    Trigger("Plate", {0, 0});
    auto crate = Feeler("Crate", {0, 0});
    Step();
    journal.clear();
    const std::weak_ptr<quorl::Scene> watchScene = scene;
    Engine().PopScene();
    scene.reset();
    // Makes sure that nothing else keeps the scene alive, or the test would only repeat the case
    // of a popped scene.
    ASSERT_TRUE(watchScene.expired());
    const testsupport::LogCapture log;
    Physics().ResetWorld();
    Step();
    EXPECT_EQ(log.Count("Resetting physics world"), 1);
    EXPECT_TRUE(journal.empty()) << "scripts of a freed scene hear nothing";
}

// Pushes its owner in each frame and destroys it in the second, which lets a test see whether
// forces and removals asked for by a script take effect in that same frame.
class Pusher : public quorl::BehaviourScript {
public:
    void OnUpdate() override {
        const auto owner = GameObject().lock();
        owner->GetComponent<RigidBody>()->AddForce({0, 10});
        if (++frames == 2) {
            // GameObject is also a member function here, but a name before "::" is looked up only
            // among types and namespaces, so this still finds the class.
            GameObject::Destroy(owner);
        }
    }

private:
    int frames = 0;
};

TEST_F(PhysicsLifecycleTest, TheEngineStepsTheWorldAfterTheScriptsOfEachFrame) {
    Trigger("Plate", {0, 0});
    auto crate = Spawn("Crate", {0, 0},
                       {Dynamic(), std::make_shared<BoxCollider>(8, 8, false, 0, 0, true), std::make_shared<Pusher>()});
    Frame();
    EXPECT_EQ(journal, (Lines{"Plate.enter:Crate", "Plate.stay:Crate"}));
    // A positive y force lowers position.y, so the script's push of 10 shows as a negative value.
    EXPECT_LT(crate->Transform().position.y, 0.0) << "the force set by this frame's script moved it";
    journal.clear();

    Frame(); // the script destroys its object
    // Stay and exit in this one frame show that the script ran before the physics update, which
    // then used the body once more and removed it.
    EXPECT_EQ(journal, (Lines{"Plate.stay:Crate", "Plate.exit:Crate"}));
}

} // namespace
