/*
 * The order of scene and script hooks is pinned down here by having recorders write to a shared
 * journal, which is then compared whole, so a missing, extra or misplaced call fails. The tests
 * push and pop scenes directly or from within scripts, and step single frames in between. Much of
 * this concerns changes made while the engine is walking its objects: popping, pushing, adding,
 * switching off and shutting down. Tests clear the journal after the setup steps whose hooks they
 * do not want to compare.
 */
#include "EngineFixture.h"
#include "LogCapture.h"
#include "Recorders.h"

#include "quorl/BehaviourScript.h"
#include "quorl/CircleCollider.h"
#include "quorl/GameObject.h"
#include "quorl/PhysicsManager.h"
#include "quorl/RigidBody.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using quorl::GameObject;

using namespace testsupport;

class SceneStackTest : public testsupport::EngineFixture {
protected:
    // Recorders are handed this journal by the test and add to it as their hooks run, so entries
    // from different scenes and scripts fall into one common order.
    Journal journal;
};

// The covered scene is deactivated before the new one is created, and a scene's own hook comes
// before those of its scripts. A pop mirrors this: the top scene leaves first, then the one below
// is activated, without being created again.
TEST_F(SceneStackTest, PushAndPopCallTheHooksInOrder) {
    const auto a = std::make_shared<RecordingScene>(journal, "A");
    const auto b = std::make_shared<RecordingScene>(journal, "B");
    Engine().PushScene(a);
    EXPECT_EQ(journal, (Journal{"A.create", "A.activate", "A's script.activate"}));
    journal.clear();

    Engine().PushScene(b);
    EXPECT_EQ(journal,
              (Journal{"A.deactivate", "A's script.deactivate", "B.create", "B.activate", "B's script.activate"}));
    EXPECT_EQ(b->Contents().size(), 1u); // B's create hook ran with B on top
    EXPECT_EQ(a->Contents().size(), 1u);
    journal.clear();

    Engine().PopScene();
    EXPECT_EQ(journal, (Journal{"B.deactivate", "B's script.deactivate", "A.activate", "A's script.activate"}));
    EXPECT_EQ(Engine().PeekScene(), a);
    journal.clear();

    Engine().PopScene();
    EXPECT_EQ(journal, (Journal{"A.deactivate", "A's script.deactivate"}));
    EXPECT_EQ(Engine().PeekScene(), nullptr);
    journal.clear();

    Engine().PopScene(); // empty stack: nothing at all
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneStackTest, AScenePushedTwiceIsCreatedTwice) {
    const auto a = std::make_shared<RecordingScene>(journal, "A");
    Engine().PushScene(a);
    Engine().PopScene();
    Engine().PushScene(a);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.create"), 2);
    // The create hook adds an object on each push, and the pop did not remove the first one, so a
    // scene pushed again holds two.
    EXPECT_EQ(a->Contents().size(), 2u);
}

// A null scene must leave the stack as it was and be reported once, instead of failing later when
// its hooks are called.
TEST_F(SceneStackTest, PushingNothingIsRefused) {
    testsupport::LogCapture capture;
    Engine().PushScene(nullptr);
    EXPECT_EQ(Engine().PeekScene(), nullptr);
    EXPECT_EQ(capture.Count("ERROR"), 1);
}

TEST_F(SceneStackTest, ScriptsStartOnceRightBeforeTheirFirstUpdate) {
    const auto a = std::make_shared<RecordingScene>(journal, "A");
    Engine().PushScene(a);
    journal.clear();
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"A's script.start", "A's script.update", "A's script.update"}));

    // Covering the scene and uncovering it again runs its deactivate and activate hooks, hence the
    // clear before the next frame. That a script has started is remembered across this.
    Engine().PushScene(std::make_shared<quorl::Scene>());
    Engine().PopScene();
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"A's script.update"})); // uncovering does not start it again
}

// The child is not switched off itself; it stays still because its parent is. In the final journal
// the sleeper is told of the deactivation but the child is not, so the hook did not go down to
// children.
TEST_F(SceneStackTest, InactiveObjectsAndChildrenAreNotUpdated) {
    const auto scene = std::make_shared<quorl::Scene>();
    Engine().PushScene(scene);
    const auto sleeper = std::make_shared<RecordingScript>(journal, "sleeper");
    const auto orphan = std::make_shared<RecordingScript>(journal, "child");
    const auto object = GameObject::CreateGlobalWithComponents<GameObject>(
        "sleeper", "Untagged", 0, std::vector<std::shared_ptr<quorl::Component>>{sleeper});
    object->Active(false);
    GameObject::AddChild(object, GameObject::Create_ComponentsFirst<GameObject>({orphan}, "child", "Untagged", 0));
    Frame();
    EXPECT_TRUE(journal.empty());
    Engine().PushScene(std::make_shared<quorl::Scene>());
    EXPECT_EQ(journal, (Journal{"sleeper.deactivate"})); // scene hooks still reach inactive objects
}

TEST_F(SceneStackTest, ASecondScriptStillRunsAfterTheFirstSwitchesItsObjectOff) {
    Engine().PushScene(std::make_shared<quorl::Scene>());
    const auto first = std::make_shared<RecordingScript>(journal, "first");
    const auto second = std::make_shared<RecordingScript>(journal, "second");
    const auto object = GameObject::CreateGlobalWithComponents<GameObject>(
        "two", "Untagged", 0, std::vector<std::shared_ptr<quorl::Component>>{first, second});
    // The script belongs to the object, so capturing the shared pointer would make the two keep
    // each other alive. A plain pointer avoids the cycle.
    first->onUpdate = [target = object.get()] { target->Active(false); };
    Frame();
    Frame();
    // The first frame gives all four entries and the second none. Whether an object is active is
    // thus decided once, before its scripts run, and not again between them.
    EXPECT_EQ(journal, (Journal{"first.start", "first.update", "second.start", "second.update"}));
}

TEST_F(SceneStackTest, ObjectsMadeDuringTheUpdateRunFromTheNextFrame) {
    Engine().PushScene(std::make_shared<quorl::Scene>());
    const auto maker = std::make_shared<RecordingScript>(journal, "maker");
    GameObject::CreateGlobalWithComponents<GameObject>("maker", "Untagged", 0,
                                                       std::vector<std::shared_ptr<quorl::Component>>{maker});
    maker->onUpdate = [this, script = maker.get()] {
        script->onUpdate = nullptr;
        GameObject::CreateGlobalWithComponents<GameObject>(
            "made", "Untagged", 0,
            std::vector<std::shared_ptr<quorl::Component>>{std::make_shared<RecordingScript>(journal, "made")});
    };
    // The new object joins the scene during this frame, but the engine is working through the
    // objects it had when the update began. The next frame starts and updates it, after its maker.
    Frame();
    EXPECT_EQ(journal, (Journal{"maker.start", "maker.update"}));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"maker.update", "made.start", "made.update"}));
}

TEST_F(SceneStackTest, AScriptThatPopsItsSceneLetsTheRestOfTheSnapshotRun) {
    auto scene = std::make_shared<quorl::Scene>();
    Engine().PushScene(scene);
    // Watching through a weak pointer leaves the count of owners alone, so the test can tell when
    // the engine drops the scene.
    const std::weak_ptr<quorl::Scene> watch = scene;
    scene.reset(); // the stack holds the only reference
    const auto popper = std::make_shared<RecordingScript>(journal, "popper");
    const auto later = std::make_shared<RecordingScript>(journal, "later");
    GameObject::CreateGlobalWithComponents<GameObject>("popper", "Untagged", 0,
                                                       std::vector<std::shared_ptr<quorl::Component>>{popper});
    GameObject::CreateGlobalWithComponents<GameObject>("later", "Untagged", 0,
                                                       std::vector<std::shared_ptr<quorl::Component>>{later});
    bool sceneAliveDuringLater = false;
    popper->onUpdate = [this] { Engine().PopScene(); };
    later->onUpdate = [&] { sceneAliveDuringLater = !watch.expired(); };
    journal.clear();

    // The pop happens inside the first script's update and deactivates both scripts on the spot.
    // The second one was already due in this frame, so it is still started and updated, after its
    // own deactivate hook. The scene must therefore live until the frame ends, and no longer.
    Frame();
    EXPECT_TRUE(sceneAliveDuringLater);
    EXPECT_EQ(journal, (Journal{"popper.start", "popper.update", "popper.deactivate", "later.deactivate",
                                "later.start", "later.update"}));
    EXPECT_TRUE(watch.expired());
}

// Two overlapping shapes: the physics step tells the walker that it touched the trigger zone.
void AddOverlappingShapes(quorl::Scene& scene, Journal& journal) {
    // Neither object is given a position, so both circles of radius 8 start at the same default
    // place and overlap.
    scene.Contents().push_back(GameObject::Create_ComponentsFirst<GameObject>(
        {std::make_shared<quorl::CircleCollider>(8, true)}, "zone", "Untagged", 0));
    // A gravity scale of 0 keeps the walker from falling away from the zone. Only the walker
    // carries a probe, so one touch makes one journal entry.
    scene.Contents().push_back(GameObject::Create_ComponentsFirst<GameObject>(
        {std::make_shared<quorl::RigidBody>(1.0, 0.0, quorl::BodyType::dynamicBody, 0.0f),
         std::make_shared<quorl::CircleCollider>(8, false), std::make_shared<ContactProbe>(journal)},
        "walker", "Untagged", 0));
}

TEST_F(SceneStackTest, AScenePushedDuringTheUpdateIsTheOneTheRestOfTheFrameSees) {
    // The physics world belongs to the engine, not to the scene, so it is reset before and after;
    // bodies from another test could otherwise add contacts.
    Engine().PhysicsManager()->ResetWorld();
    Engine().PushScene(std::make_shared<quorl::Scene>());
    const auto pusher = std::make_shared<RecordingScript>(journal, "pusher");
    const auto later = std::make_shared<RecordingScript>(journal, "later");
    GameObject::CreateGlobalWithComponents<GameObject>("pusher", "Untagged", 0,
                                                       std::vector<std::shared_ptr<quorl::Component>>{pusher});
    GameObject::CreateGlobalWithComponents<GameObject>("later", "Untagged", 0,
                                                       std::vector<std::shared_ptr<quorl::Component>>{later});
    const auto next = std::make_shared<quorl::Scene>();
    AddOverlappingShapes(*next, journal);
    pusher->onUpdate = [this, next, script = pusher.get()] {
        script->onUpdate = nullptr;
        Engine().PushScene(next);
    };
    // The old scene's second script still finishes its turn, although its scene is already
    // covered. The contact can only come from the new scene, which alone has shapes, so the
    // physics step must look up the top scene after the updates instead of using the one the frame
    // began with.
    Frame();
    EXPECT_EQ(journal, (Journal{"pusher.start", "pusher.update", "pusher.deactivate", "later.deactivate",
                                "later.start", "later.update", "contact"}));
    EXPECT_EQ(Engine().PeekScene(), next);
    Engine().PhysicsManager()->ResetWorld();
}

TEST_F(SceneStackTest, AShutdownFromAScriptFinishesTheFrame) {
    Engine().PhysicsManager()->ResetWorld();
    const auto scene = std::make_shared<quorl::Scene>();
    Engine().PushScene(scene);
    AddOverlappingShapes(*scene, journal);
    const auto quitter = std::make_shared<RecordingScript>(journal, "quitter");
    quitter->onUpdate = [this] { Engine().Shutdown(); };
    scene->Contents().push_back(GameObject::Create_ComponentsFirst<GameObject>({quitter}, "quitter", "Untagged", 0));
    // The false result says that no further frame should follow. The step is given 10
    // milliseconds, which is the 0.01 seconds expected below. Shutdown is therefore a request that
    // takes effect after the frame, not a way out of the middle of it.
    EXPECT_FALSE(Engine().StepFrame(10.0));
    EXPECT_EQ(journal, (Journal{"quitter.start", "quitter.update", "contact"})) << "physics still ran";
    EXPECT_DOUBLE_EQ(quorl::Time::DeltaTime(), 0.01) << "and the frame was timed";
    Engine().PhysicsManager()->ResetWorld();
}

TEST_F(SceneStackTest, ObjectsAddedWhileTheSceneIsActivatedAreNotTold) {
    const auto scene = std::make_shared<quorl::Scene>();
    const auto adder = std::make_shared<RecordingScript>(journal, "adder");
    scene->Contents().push_back(GameObject::Create_ComponentsFirst<GameObject>({adder}, "adder", "Untagged", 0));
    // Adds an object to the scene while the engine is going through that scene's objects to
    // activate them. The walk must cope with the container growing, which can move its elements.
    struct Adding : quorl::BehaviourScript {
        Adding(quorl::Scene& scene, Journal& journal) : scene(scene), journal(journal) {}
        void OnActivate() override {
            scene.Contents().push_back(quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(
                {std::make_shared<RecordingScript>(journal, "latecomer")}, "latecomer", "Untagged", 0));
        }
        quorl::Scene& scene;
        Journal& journal;
    };
    // Attached after the recorder on the same object, so the recorder's entry is already written
    // when the new object is added.
    GameObject::AddComponent(scene->Contents().front(), std::make_shared<Adding>(*scene, journal));
    Engine().PushScene(scene);
    // The missing entry for the latecomer shows that it was not told, and the size of 2 below
    // shows that it was added nonetheless.
    EXPECT_EQ(journal, (Journal{"adder.activate"}));
    EXPECT_EQ(scene->Contents().size(), 2u);
}

// A script that leaves with its scene: its deactivate hook pops the scene it is in. The pop it
// runs in is already under way, so it must not start another (capped here, so that a faulty pop
// repeats a few times instead of recursing without end).
TEST_F(SceneStackTest, APopFromTheDeactivateHookOfTheSceneBeingPoppedRunsEachHookOnce) {
    const auto below = std::make_shared<RecordingScene>(journal, "A");
    Engine().PushScene(below);
    const auto top = std::make_shared<quorl::Scene>();
    Engine().PushScene(top);
    // Notes the call before popping, so a repeated deactivation would show as further entries.
    struct Leaver : quorl::BehaviourScript {
        explicit Leaver(Journal& journal) : journal(journal) {}
        void OnDeactivate() override {
            journal.push_back("leaver.deactivate");
            if (++calls < 5) {
                quorl::Engine::Instance().PopScene();
            }
        }
        Journal& journal;
        int calls = 0;
    };
    top->Contents().push_back(
        GameObject::Create_ComponentsFirst<GameObject>({std::make_shared<Leaver>(journal)}, "leaver", "Untagged", 0));
    journal.clear();

    Engine().PopScene();
    // A nested pop that went through would repeat the leaver's entry, or take away the scene below
    // as well. One entry and one activation, with that scene still on top, rule out both.
    EXPECT_EQ(journal, (Journal{"leaver.deactivate", "A.activate", "A's script.activate"}));
    ASSERT_EQ(Engine().Scenes().size(), 1u);
    EXPECT_EQ(Engine().PeekScene(), below);
}

// Scenes can be pushed before initialisation, but popping and starting are refused with an error
// each. The scene pushed first must still be there after the refused pop.
TEST(SceneStackBeforeInit, PopAndStartLogAndDoNothing) {
    // A fresh process, so that the engine is surely not initialised.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, whose failed expectations would not reach this one,
    // so the outcome travels in the exit code. Capturing starts only after the push, so the two
    // errors counted are those of the pop and the start.
    EXPECT_EXIT(
        {
            Journal journal;
            quorl::Engine& engine = quorl::Engine::Instance();
            engine.PushScene(std::make_shared<RecordingScene>(journal, "A"));
            testsupport::LogCapture capture;
            engine.PopScene();
            engine.Start();
            const bool ok = !engine.Initialised() && engine.PeekScene() != nullptr && capture.Count("ERROR") == 2;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
