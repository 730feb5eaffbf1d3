#pragma once

namespace quorl {

// The length of the last frame (unscaled) and the game-speed factor applied where time is consumed.
class Time {
public:
    static double DeltaTime() { return deltaTime; }
    static void DeltaTime(double seconds) { deltaTime = seconds; }
    static double TimeScale() { return timeScale; }
    // Clamped to 0.5..2.0; NaN is ignored with a warning.
    static void TimeScale(double scale);

    // Seconds of game time the last frame stands for.
    static double ScaledDeltaTime() { return deltaTime * timeScale; }

private:
    static double deltaTime;
    static double timeScale;
};

} // namespace quorl
