/*
 * A scene that closes itself is placed on the stack as its only owner, and each test makes it pop
 * itself by a different route: a key, a button or an event. A weak pointer then tells whether the
 * engine let go of it, which must happen by the end of the frame and not in the middle of the
 * callback. The last test pops from outside a frame, where the release is immediate.
 */
#include "EngineFixture.h"
#include "InputEvents.h"

#include "quorl/BehaviourScript.h"
#include "quorl/Button.h"
#include "quorl/EventBus.h"
#include "quorl/GameObject.h"
#include "quorl/IKeyListener.h"
#include "quorl/Input.h"

#include <gtest/gtest.h>

#include <functional>

// Scenes that end themselves from their own callbacks: the engine must keep each alive until the
// callback returns. Under ASan a use after free fails these tests.
namespace {

using quorl::GameObject;
using quorl::Input::KeyCode;
using Components = std::vector<std::shared_ptr<quorl::Component>>;

// An event without data; its type alone picks the handler.
struct Closed {};

// A pause-like screen: pops itself on Escape, then touches its own members.
class SelfClosingScene : public quorl::Scene, public quorl::IKeyListener {
public:
    // Both handlers capture the scene as a plain pointer and so add no owner. A shared pointer
    // here would keep the scene alive after the pop, and the tests could not see it expire.
    void OnCreate() override {
        auto button = GameObject::CreateGlobalWithComponents<quorl::Button>("continue", "Button", 4, 100.0, 40.0,
                                                                            Components{});
        button->Transform().position = {50, 50};
        button->OnClick([this] { Close(); });
        closedByEvent = quorl::Engine::Instance().EventBus()->Register<Closed>([this](const Closed&) { Close(); });
    }
    // Listening is tied to being active, so popping on Escape unregisters the listener while its
    // own key callback is still running.
    void OnActivate() override { quorl::Input::RegisterKeyListener(*this); }
    void OnDeactivate() override { quorl::Input::UnregisterKeyListener(*this); }
    void OnKeyPressed() override {
        if (quorl::Input::GetKeyDown(KeyCode::ESCAPE)) {
            Close();
        }
    }
    void OnKeyReleased() override {}

    int closes = 0;
    std::uint32_t closedByEvent = 0;

private:
    // The write to a member after the pop is the point: with the scene already destroyed, it would
    // touch freed memory.
    void Close() {
        quorl::Engine::Instance().PopScene();
        ++closes; // after the pop: the scene must still be alive here
    }
};

class SceneLifetimeTest : public testsupport::EngineFixture {
protected:
    // The local shared pointer ends with this method, leaving the stack as sole owner. Input left
    // over from an earlier test is dropped first, since it could close the scene too early.
    void SetUp() override {
        EngineFixture::SetUp();
        testsupport::DropPendingEvents();
        auto scene = std::make_shared<SelfClosingScene>();
        watch = scene;
        closes = &scene->closes;
        Engine().PushScene(scene); // the stack holds the only reference
    }
    void TearDown() override {
        testsupport::DropPendingEvents();
        EngineFixture::TearDown();
    }
    std::weak_ptr<quorl::Scene> watch;
    int* closes = nullptr;
};

TEST_F(SceneLifetimeTest, AKeyListenerMayPopItsOwnScene) {
    testsupport::PressKey(KeyCode::ESCAPE);
    Frame();
    EXPECT_TRUE(watch.expired()) << "released once the frame is over";
    EXPECT_EQ(Engine().PeekScene(), nullptr);
    // The release gets a frame of its own so that the key does not stay held for the tests that
    // follow.
    testsupport::ReleaseKey(KeyCode::ESCAPE);
    Frame();
}

TEST_F(SceneLifetimeTest, AButtonHandlerMayPopItsOwnScene) {
    // This is the point where OnCreate placed the button, so the press lands on it.
    const testsupport::MouseAt mouse({50, 50});
    testsupport::PressMouse(quorl::Input::MouseButton::LEFT);
    Frame();
    EXPECT_TRUE(watch.expired());
    testsupport::ReleaseMouse(quorl::Input::MouseButton::LEFT);
    Frame();
}

// Sends the event from within an update, so the scene is popped while the engine is still running
// scripts.
class Dispatcher : public quorl::BehaviourScript {
public:
    void OnUpdate() override { quorl::Engine::Instance().EventBus()->Dispatch(Closed{}); }
};

TEST_F(SceneLifetimeTest, AnEventHandlerMayPopItsOwnScene) {
    GameObject::CreateGlobalWithComponents<GameObject>("sender", "Untagged", 0,
                                                       Components{std::make_shared<Dispatcher>()});
    Frame();
    EXPECT_TRUE(watch.expired());
}

// The first check shows that the scene outlived SetUp, so its end can only come from the pop.
TEST_F(SceneLifetimeTest, APopOutsideAFrameReleasesTheSceneAtOnce) {
    ASSERT_FALSE(watch.expired());
    Engine().PopScene();
    EXPECT_TRUE(watch.expired());
}

} // namespace
