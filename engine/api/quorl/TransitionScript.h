#pragma once

#include "quorl/BehaviourScript.h"

#include <functional>

namespace quorl {

// A timer over scaled game time: reports the time counted so far on every update until the
// duration is reached, and from then on calls its done callback on every update.
class TransitionScript : public BehaviourScript {
public:
    TransitionScript(double duration, const std::function<void(double)>& tick, const std::function<void()>& done);

    void OnUpdate() override;

private:
    double elapsed = 0.0;
    double duration;
    std::function<void(double)> onTick;
    std::function<void()> onDone;
};

} // namespace quorl
