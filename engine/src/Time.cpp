#include "quorl/Time.h"

namespace quorl {

double Time::deltaTime = 0.0;
double Time::timeScale = 0.0;

void Time::TimeScale(double scale) {
    constexpr double SLOWEST = 0.5;
    constexpr double FASTEST = 2.0;
    if (scale < SLOWEST) {
        timeScale = SLOWEST;
    } else if (scale > FASTEST) {
        timeScale = FASTEST;
    } else {
        timeScale = scale;
    }
}

} // namespace quorl
