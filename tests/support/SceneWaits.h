#pragma once

#include "quorl/Engine.h"
#include "quorl/Time.h"

#include <memory>

namespace testsupport {

// Runs frames of `frame` seconds (1/144 s by default) until a scene of that type is on top, for at
// most `seconds` of frame time; the number of frames run, or -1 when it never came. Longer frames
// make long waits cheap where nothing on screen needs the fine steps.
template <typename SceneType>
int FramesUntilTop(double seconds, double frame = 1.0 / 144.0) {
    quorl::Engine& engine = quorl::Engine::Instance();
    for (int count = 0; count * frame < seconds; ++count) {
        if (std::dynamic_pointer_cast<SceneType>(engine.PeekScene())) {
            return count;
        }
        quorl::Time::DeltaTime(frame);
        engine.StepFrame(frame * 1000.0);
    }
    return std::dynamic_pointer_cast<SceneType>(engine.PeekScene()) ? static_cast<int>(seconds / frame) : -1;
}

} // namespace testsupport
