#include "quorl/Time.h"

#include "quorl/Debug.h"

#include <cmath>
#include <string>

namespace quorl {

double Time::deltaTime = 0.0;
double Time::timeScale = 0.0;

void Time::TimeScale(double scale) {
    constexpr double SLOWEST = 0.5;
    constexpr double FASTEST = 2.0;
    if (std::isnan(scale)) {
        // Would pass both bounds and then spread through every impulse and timer.
        QUORL_LOG_WARNING("Ignored a time scale that is not a number, keeping " + std::to_string(timeScale));
        return;
    }
    if (scale < SLOWEST) {
        timeScale = SLOWEST;
    } else if (scale > FASTEST) {
        timeScale = FASTEST;
    } else {
        timeScale = scale;
    }
}

} // namespace quorl
