#include "EngineFixture.h"
#include "LogCapture.h"
#include "quorl/BehaviourScript.h"
#include "quorl/GameObject.h"
#include "quorl/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Reads the test's own steady clock at every update, adds up the delta times the engine hands out
// and stops the engine after a given number of frames.
class FrameClock : public quorl::BehaviourScript {
public:
    explicit FrameClock(int frames) : frames(frames) {}

    void OnUpdate() override {
        const Clock::time_point now = Clock::now();
        if (updates == 0) {
            first = now;
        } else {
            // The delta of the frame that ended just before this update.
            summedDelta += quorl::Time::DeltaTime();
        }
        last = now;
        if (++updates > frames) {
            quorl::Engine::Instance().Shutdown();
        }
    }

    // Seconds between the first update and the last, by the test's clock.
    double WallSeconds() const { return std::chrono::duration<double>(last - first).count(); }

    const int frames;
    int updates = 0;
    double summedDelta = 0.0;
    Clock::time_point first;
    Clock::time_point last;
};

// Game time must follow the wall clock (timers, cooldowns and the transition run on it) and the
// cap must hold: the real loop, not the test's stepped frames. Ratios, so that a slow machine
// does not matter as long as a frame's work fits the budget.
TEST(FrameClock, TheRealLoopKeepsGameTimeWithTheWallClockAtTheCap) {
    quorl::Engine& engine = quorl::Engine::Instance();
    if (!engine.Initialised()) {
        engine.Init({"Test", 1280, 720, false});
    }
    const auto scene = std::make_shared<quorl::Scene>();
    engine.PushScene(scene);
    constexpr int FRAMES = 432; // three seconds at the cap
    const auto clock = std::make_shared<FrameClock>(FRAMES);
    scene->Contents().push_back(quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(
        std::vector<std::shared_ptr<quorl::Component>>{clock}, "clock", "Untagged", 0));
    {
        const testsupport::LogCapture quiet;
        engine.Start();
    }
    engine.PopScene();
    quorl::Time::DeltaTime(0.0);

    ASSERT_EQ(clock->updates, FRAMES + 1);
    const double wall = clock->WallSeconds();
    const double framesPerSecond = FRAMES / wall;
    RecordProperty("summed_delta_over_wall", std::to_string(clock->summedDelta / wall));
    RecordProperty("frames_per_second", std::to_string(framesPerSecond));
    EXPECT_NEAR(clock->summedDelta / wall, 1.0, 0.01)
        << "delta sum " << clock->summedDelta << " s, wall " << wall << " s";
    EXPECT_NEAR(framesPerSecond / 144.0, 1.0, 0.02) << framesPerSecond << " frames a second";
    EXPECT_EQ(engine.Fps(), 144);
}

} // namespace
