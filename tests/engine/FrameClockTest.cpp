#include "EngineFixture.h"
#include "LogCapture.h"

#include "quorl/BehaviourScript.h"
#include "quorl/GameObject.h"
#include "quorl/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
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
        if (updates > 0) {
            // The delta of the frame that ended just before this update.
            summedDelta += quorl::Time::DeltaTime();
            deltas.push_back(quorl::Time::DeltaTime());
            frameSeconds.push_back(std::chrono::duration<double>(now - last).count());
        }
        last = now;
        if (++updates > frames) {
            quorl::Engine::Instance().Shutdown();
        }
    }

    const int frames;
    int updates = 0;
    double summedDelta = 0.0;
    // Each frame's delta, and its length by the test's clock.
    std::vector<double> deltas;
    std::vector<double> frameSeconds;
    Clock::time_point last;
};

// Game time must follow the wall clock (timers, cooldowns and the transition run on it) and the
// cap must hold: the real loop, not the test's stepped frames. Ratios, so that a slow machine
// does not matter; and for the cap, a frame whose work the machine stalled past the budget counts
// as one budget long, since it rightly lasts (and is counted) as long as it took.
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

    ASSERT_EQ(clock->frameSeconds.size(), static_cast<std::size_t>(FRAMES));
    constexpr double BUDGET = 1.0 / 144.0;
    double wall = 0.0;
    double stalledExcess = 0.0;
    int stalls = 0;
    for (std::size_t frame = 0; frame < clock->frameSeconds.size(); ++frame) {
        wall += clock->frameSeconds[frame];
        if (clock->deltas[frame] > BUDGET * 1.0001) {
            ++stalls;
            stalledExcess += clock->deltas[frame] - BUDGET;
        }
    }
    ASSERT_LT(stalls, FRAMES / 2) << "the machine stalled most frames";
    const double unstalledWall = wall - stalledExcess;
    const double framesPerSecond = FRAMES / unstalledWall;
    RecordProperty("stalls", std::to_string(stalls));
    RecordProperty("summed_delta_over_wall", std::to_string(clock->summedDelta / wall));
    RecordProperty("frames_per_second", std::to_string(FRAMES / wall));
    RecordProperty("unstalled_frames_per_second", std::to_string(framesPerSecond));
    EXPECT_NEAR(clock->summedDelta / wall, 1.0, 0.01)
        << "delta sum " << clock->summedDelta << " s, wall " << wall << " s";
    EXPECT_NEAR(framesPerSecond / 144.0, 1.0, 0.02) << framesPerSecond << " frames a second";
    EXPECT_EQ(engine.Fps(), 144);
}

} // namespace
