/*
 * Runs transition scenes frame by frame and checks when they tick, when they hand over and what
 * the scene stack holds afterwards. Activating a transition adds an object with a timer script. In
 * each update the script either reports the scaled time counted so far or, once the duration is
 * reached, calls Done, which pops the transition and pushes the next scene, provided the
 * transition is on top. Scenes around it note their hooks in a journal, so the order and number of
 * the calls can be compared as one list. The frame time and time scale are global, so they are set
 * before anything is counted.
 */
#include "EngineFixture.h"
#include "LogCapture.h"
#include "Recorders.h"

#include "quorl/BehaviourScript.h"
#include "quorl/Camera.h"
#include "quorl/EventBus.h"
#include "quorl/GameObject.h"
#include "quorl/Time.h"
#include "quorl/TransitionScene.h"
#include "quorl/TransitionScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::Journal;

// The scenes around a transition hold no scripts: only their own hooks are noted.
std::shared_ptr<testsupport::RecordingScene> MakeScene(Journal& journal, const std::string& name) {
    return std::make_shared<testsupport::RecordingScene>(journal, name, testsupport::RecordingScene::WITHOUT_SCRIPT);
}

// Records what its tick hook hears.
class CountingTransition : public quorl::TransitionScene {
public:
    using TransitionScene::TransitionScene;
    void Tick(double elapsed) override { ticks.push_back(elapsed); }
    // One entry for each tick, in order: the seconds counted before that frame's own time was
    // added.
    std::vector<double> ticks;
};

class TransitionSceneTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // As if every earlier frame had taken exactly its 1/144 s.
        quorl::Time::DeltaTime(FRAME);
    }
    // Frames until the transition hands over; the number of frames it took.
    int RunUntilHandedOver(const std::shared_ptr<quorl::Scene>& next) {
        // The bound turns a transition that never ends into -1 and a failed comparison instead of
        // an endless loop.
        for (int frame = 1; frame <= 10000; ++frame) {
            Frame();
            if (Engine().PeekScene() == next) {
                return frame;
            }
        }
        return -1;
    }

    // Taken from the engine's own function, so the sums compared exactly below are built from the
    // same double.
    const double FRAME = quorl::Engine::FrameTimingFor(1.0).deltaTime;
    Journal journal;
};

struct TickCase {
    unsigned long long milliseconds;
    double timeScale;
    // Frames that tick; the hand-over takes one more frame, which does not tick.
    std::size_t ticks;
};

// GoogleTest finds this by its name and prints a failing row as "1700 ms at 2" instead of raw
// bytes.
void PrintTo(const TickCase& c, std::ostream* out) { *out << c.milliseconds << " ms at " << c.timeScale; }

class TransitionTickTest : public TransitionSceneTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TransitionTickTest, TicksEveryFrameWithTheGameTimeCountedSoFarThenHandsOver) {
    const TickCase& c = GetParam();
    quorl::Time::TimeScale(c.timeScale);
    const auto next = MakeScene(journal, "next");
    const auto transition = std::make_shared<CountingTransition>(c.milliseconds, next);
    Engine().PushScene(transition);

    // With 0 ms there is no tick at all, and the first frame hands over.
    EXPECT_EQ(RunUntilHandedOver(next), static_cast<int>(c.ticks) + 1);
    ASSERT_EQ(transition->ticks.size(), c.ticks);
    double counted = 0.0;
    for (std::size_t tick = 0; tick < c.ticks; ++tick) {
        // Exact equality holds because counted grows by the same additions in the same order.
        // Multiplying tick by the frame time could differ in the last digits.
        EXPECT_EQ(transition->ticks[tick], counted) << tick; // the very sum the timer keeps
        counted += FRAME * c.timeScale;
    }
    EXPECT_GE(counted, static_cast<double>(c.milliseconds) / 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Durations, TransitionTickTest,
                         ::testing::Values(TickCase{1700, 1.0, 245}, TickCase{1700, 2.0, 123},
                                           TickCase{1700, 0.5, 490}, TickCase{1000, 1.0, 145},
                                           TickCase{0, 1.0, 0}));

TEST_F(TransitionSceneTest, ItShowsAFullWindowCameraAndAddsItsTimerOnActivation) {
    const auto transition = std::make_shared<CountingTransition>(1700, std::make_shared<quorl::Scene>());
    Engine().PushScene(transition);
    const auto& contents = transition->Contents();
    ASSERT_EQ(contents.size(), 2u);
    const auto camera = std::dynamic_pointer_cast<quorl::Camera>(contents[0]);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Name(), "camera");
    EXPECT_EQ(camera->Layer(), 1);
    EXPECT_EQ(camera->AspectWidth(), 1280.0);
    EXPECT_EQ(camera->AspectHeight(), 720.0);
    const quorl::Color& background = camera->BackgroundColor();
    EXPECT_EQ((std::vector<double>{background.R(), background.G(), background.B(), background.A()}),
              (std::vector<double>{0.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(contents[1]->Name(), "Time script");
    EXPECT_EQ(contents[1]->Tag(), "Time tag");
    EXPECT_EQ(contents[1]->Layer(), 0);
    EXPECT_NE(contents[1]->GetComponent<quorl::TransitionScript>(), nullptr);
    EXPECT_TRUE(transition->ticks.empty()); // the timer starts with the next frame, not the push
    Frame();
    // The first tick reports zero, as a frame's time is added only after the tick.
    EXPECT_EQ(transition->ticks, (std::vector<double>{0.0}));
}

TEST_F(TransitionSceneTest, TheHandOverPopsItselfAndPushesTheNextSceneOnce) {
    const auto below = MakeScene(journal, "below");
    const auto next = MakeScene(journal, "next");
    Engine().PushScene(below);
    auto transition = std::make_shared<CountingTransition>(50, next);
    Engine().PushScene(transition);
    const std::weak_ptr<quorl::Scene> gone = transition;
    // The stack now holds the only strong reference, so the expiry checked below shows that the
    // hand-over released the transition.
    transition.reset();
    int calls = 0;
    Engine().EventBus()->Register<int>([&](const int&) { ++calls; });
    journal.clear();

    RunUntilHandedOver(next);
    // The pop uncovers the scene below for a moment and the push covers it again, hence its
    // activate and deactivate before the next scene's own hooks.
    EXPECT_EQ(journal, (Journal{"below.activate", "below.deactivate", "next.create", "next.activate"}));
    EXPECT_TRUE(gone.expired());
    Engine().EventBus()->Dispatch(0);
    EXPECT_EQ(calls, 0); // the pop cleared the registrations made before
    // One more frame has to leave the stack alone, and a single pop then reaches the scene below.
    Frame();
    EXPECT_EQ(Engine().PeekScene(), next);
    Engine().PopScene();
    EXPECT_EQ(Engine().PeekScene(), below);
}

TEST_F(TransitionSceneTest, TwoTimersFinishingInOneUpdateHandOverOnce) {
    const auto below = MakeScene(journal, "below");
    const auto next = MakeScene(journal, "next");
    Engine().PushScene(below);
    const auto transition = std::make_shared<CountingTransition>(100, next);
    Engine().PushScene(transition);
    Engine().PushScene(std::make_shared<quorl::Scene>()); // covered and uncovered before any frame:
    Engine().PopScene();                                  // a second timer, as far along as the first
    // The camera and two timers: uncovering the transition activated it again, which added another
    // one.
    ASSERT_EQ(transition->Contents().size(), 3u);
    journal.clear();

    RunUntilHandedOver(next);
    // A second hand-over in the same update would pop or push once more and leave extra entries
    // here.
    EXPECT_EQ(journal, (Journal{"below.activate", "below.deactivate", "next.create", "next.activate"}));
    Frame();
    EXPECT_EQ(Engine().PeekScene(), next);
    Engine().PopScene();
    EXPECT_EQ(Engine().PeekScene(), below);
}

TEST_F(TransitionSceneTest, TheOlderTimerOfAnUncoveredTransitionEndsIt) {
    const auto next = MakeScene(journal, "next");
    const auto transition = std::make_shared<CountingTransition>(100, next);
    Engine().PushScene(transition);
    // Puts the first timer ten ticks ahead of the one added below.
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
    }
    Engine().PushScene(std::make_shared<quorl::Scene>());
    Engine().PopScene();
    const std::size_t ticksBefore = transition->ticks.size();
    // 100 ms is 14.4 frames: the first timer needs 5 more ticks, the second would need 15.
    EXPECT_EQ(RunUntilHandedOver(next), 6);
    // Both timers ticked meanwhile; the younger once more in the update of the hand-over, as it
    // comes after the older one in the same snapshot.
    EXPECT_EQ(transition->ticks.size() - ticksBefore, 11u);
}

TEST_F(TransitionSceneTest, WithoutANextSceneItIsLoggedAndOnlyPopped) {
    const auto below = MakeScene(journal, "below");
    Engine().PushScene(below);
    // With no duration to wait for, the very next frame reaches the hand-over.
    Engine().PushScene(std::make_shared<CountingTransition>(0, nullptr));
    testsupport::LogCapture capture;
    Frame();
    EXPECT_EQ(Engine().PeekScene(), below);
    EXPECT_EQ(capture.Count("Transition scene has no scene to hand over to"), 1);
    EXPECT_EQ(capture.Count("ERROR"), 1); // nothing else complained: no null push
}

TEST_F(TransitionSceneTest, DoneCalledByTheGameOffTheTopDoesNothing) {
    const auto next = MakeScene(journal, "next");
    const auto transition = std::make_shared<CountingTransition>(1000, next);
    Engine().PushScene(transition);
    const auto cover = std::make_shared<quorl::Scene>();
    Engine().PushScene(cover);
    // A pop from here would take away the covering scene instead of the transition, so Done has to
    // check that it is on top.
    transition->Done();
    EXPECT_EQ(Engine().PeekScene(), cover);
    Engine().PopScene();
    transition->Done(); // on top now: hands over at once
    EXPECT_EQ(Engine().PeekScene(), next);
}

TEST(TransitionScriptTest, CallsDoneOnEveryUpdateOnceTheTimeIsUp) {
    // No engine runs here: each update counts 0.25 times 2.0, that is 0.5 s, towards the limit of
    // 1.0 s.
    quorl::Time::DeltaTime(0.25);
    quorl::Time::TimeScale(2.0);
    std::vector<double> ticks;
    int done = 0;
    quorl::TransitionScript script(1.0, [&](double elapsed) { ticks.push_back(elapsed); }, [&] { ++done; });
    for (int update = 0; update < 4; ++update) {
        script.OnUpdate();
    }
    EXPECT_EQ(ticks, (std::vector<double>{0.0, 0.5}));
    // Updates three and four both call done. The script does not stop by itself, so handing over
    // only once is left to the scene's Done.
    EXPECT_EQ(done, 2);
    // At 0.5 s the first update goes the way of the tick and the second that of done, so both
    // empty callbacks are met.
    quorl::TransitionScript silent(0.5, {}, {}); // empty callbacks are skipped
    silent.OnUpdate();
    silent.OnUpdate();
    // Both values are global and would carry over into tests that run later in the same process.
    quorl::Time::TimeScale(1.0);
    quorl::Time::DeltaTime(0.0);
}

} // namespace
