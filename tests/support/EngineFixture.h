#pragma once

#include "quorl/Engine.h"
#include "quorl/Time.h"

#include <gtest/gtest.h>

namespace testsupport {

// The engine initialised once per test program (dummy video and audio drivers), with an empty
// scene stack and default time before and after every test.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        quorl::Engine& engine = quorl::Engine::Instance();
        if (!engine.Initialised()) {
            engine.Init({"Test", 1280, 720, false});
        }
        Reset();
    }
    void TearDown() override { Reset(); }

    static quorl::Engine& Engine() { return quorl::Engine::Instance(); }

    // One frame of exactly 1/144 s.
    static void Frame() { Engine().StepFrame(1.0); }

private:
    static void Reset() {
        while (Engine().PeekScene()) {
            Engine().PopScene();
        }
        quorl::Time::TimeScale(1.0);
        quorl::Time::DeltaTime(0.0);
    }
};

} // namespace testsupport
