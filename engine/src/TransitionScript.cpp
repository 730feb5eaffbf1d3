#include "quorl/TransitionScript.h"

#include "quorl/Time.h"

namespace quorl {

TransitionScript::TransitionScript(double duration, const std::function<void(double)>& tick,
                                   const std::function<void()>& done)
    : duration(duration), onTick(tick), onDone(done) {}

void TransitionScript::OnUpdate() {
    if (elapsed >= duration) {
        if (onDone) {
            onDone();
        }
        return;
    }
    if (onTick) {
        onTick(elapsed);
    }
    // The last frame's length: the timer runs one frame behind the clock.
    elapsed += Time::ScaledDeltaTime();
}

} // namespace quorl
