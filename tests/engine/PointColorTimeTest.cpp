/*
 * Checks the small value types and timing rules of the engine: point arithmetic, colours, the
 * limits on the time scale and the padding of short frames. Most tests run a table of inputs and
 * expected results through one call. The time scale is static state shared by the tests in a
 * process, so the tests that change it set it back to 1 at the end.
 */
#include "LogCapture.h"

#include "quorl/Color.h"
#include "quorl/Engine.h"
#include "quorl/Point.h"
#include "quorl/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Point, LengthNormalizeAndTruncate) {
    quorl::Point p{3, 4};
    EXPECT_DOUBLE_EQ(p.Length(), 5.0);

    struct Case {
        double max;
        double x;
        double y;
    };
    // The point (3, 4) has length 5, so limits of 10 and 5 leave it alone, 2.5 halves it and 0
    // shrinks it to the origin.
    const Case truncations[] = {{10, 3, 4}, {5, 3, 4}, {2.5, 1.5, 2}, {0, 0, 0}};
    for (const Case& c : truncations) {
        quorl::Point q{3, 4};
        q.Truncate(c.max);
        EXPECT_DOUBLE_EQ(q.x, c.x) << c.max;
        EXPECT_DOUBLE_EQ(q.y, c.y) << c.max;
    }

    // The loop worked on its own copies, so p is still (3, 4) and becomes 3/5 and 4/5.
    p.Normalize();
    EXPECT_DOUBLE_EQ(p.x, 0.6);
    EXPECT_DOUBLE_EQ(p.y, 0.8);

    // Dividing by a length of zero would give values that are not numbers and fail the checks
    // below; a zero point has to stay zero.
    quorl::Point zero{0, 0};
    zero.Normalize();
    zero.Truncate(0);
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(zero.y, 0.0);
}

TEST(Point, Arithmetic) {
    const quorl::Point a{1, 2};
    const quorl::Point b{4, -6};
    const quorl::Point sum = a + b;
    const quorl::Point difference = a - b;
    const quorl::Point scaled = b * 0.5;
    const quorl::Point divided = b / 2;
    EXPECT_EQ(sum.x, 5);
    EXPECT_EQ(sum.y, -4);
    EXPECT_EQ(difference.x, -3);
    EXPECT_EQ(difference.y, 8);
    EXPECT_EQ(scaled.x, 2);
    EXPECT_EQ(scaled.y, -3);
    EXPECT_EQ(divided.x, 2);
    EXPECT_EQ(divided.y, -3);
    quorl::Point c{1, 1};
    c *= 3;
    EXPECT_EQ(c.x, 3);
    // The zero divides as a floating-point value, so the result is infinite and nothing traps.
    EXPECT_TRUE(std::isinf((a / 0).x));
}

TEST(Color, ConstructorsSetColorAndNamedColours) {
    EXPECT_EQ(quorl::Color(0.2, 0.3, 0.4).A(), 1.0);
    quorl::Color half(0.1, 0.1, 0.1, 0.5);
    // Leaving out the alpha makes the colour opaque again and does not keep the earlier 0.5.
    half.SetColor(1, 1, 1);
    EXPECT_EQ(half.A(), 1.0);
    half.SetColor(0.1, 0.2, 0.3, 0.4);
    EXPECT_EQ(half.B(), 0.3);
    EXPECT_EQ(half.A(), 0.4);

    struct Named {
        const quorl::Color& colour;
        double r, g, b, a;
    };
    const Named named[] = {
        {quorl::Color::white(), 1, 1, 1, 1},      {quorl::Color::red(), 1, 0, 0, 1},
        {quorl::Color::green(), 0, 1, 0, 1},      {quorl::Color::blue(), 0, 0, 1, 1},
        {quorl::Color::cyan(), 0, 1, 1, 1},       {quorl::Color::magenta(), 1, 0, 1, 1},
        {quorl::Color::yellow(), 1, 1, 0, 1},     {quorl::Color::black(), 0, 0, 0, 1},
        {quorl::Color::purple(), 0.5, 0, 0.5, 1}, {quorl::Color::lime(), 0.75, 1, 0, 1},
        {quorl::Color::orange(), 1, 0.6, 0, 1},   {quorl::Color::transparent(), 0, 0, 0, 0},
    };
    for (const Named& n : named) {
        EXPECT_EQ(n.colour.R(), n.r);
        EXPECT_EQ(n.colour.G(), n.g);
        EXPECT_EQ(n.colour.B(), n.b);
        EXPECT_EQ(n.colour.A(), n.a);
    }
}

TEST(Time, ATimeScaleThatIsNotANumberLeavesTheScaleAsItWas) {
    // Neither a limit nor the usual 1, so a scale that was clamped or reset would show up.
    quorl::Time::TimeScale(1.5);
    {
        const testsupport::LogCapture capture;
        quorl::Time::TimeScale(std::nan(""));
        EXPECT_EQ(quorl::Time::TimeScale(), 1.5);
        EXPECT_EQ(capture.Count("WARN"), 1);
        EXPECT_EQ(capture.Count("Ignored a time scale that is not a number, keeping 1.5"), 1);
    }
    // Infinities can be compared, so they are clamped to the nearest limit and not ignored as
    // above.
    quorl::Time::TimeScale(std::numeric_limits<double>::infinity());
    EXPECT_EQ(quorl::Time::TimeScale(), 2.0);
    quorl::Time::TimeScale(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(quorl::Time::TimeScale(), 0.5);
    quorl::Time::TimeScale(1.0);
}

TEST(Time, TimeScaleIsClampedToHalfAndDouble) {
    // Values outside the range, negative ones included, go to the nearest limit; the limits
    // themselves are kept.
    const std::pair<double, double> cases[] = {{0.1, 0.5}, {5.0, 2.0}, {1.3, 1.3}, {0.5, 0.5}, {2.0, 2.0}, {-1, 0.5}};
    for (const auto& [given, stored] : cases) {
        quorl::Time::TimeScale(given);
        EXPECT_EQ(quorl::Time::TimeScale(), stored) << given;
    }
    quorl::Time::TimeScale(1.0);
}

// The padding runs to the frame's deadline to the fraction of a millisecond, not to the whole
// milliseconds below it.
TEST(FrameCap, ShortFramesArePaddedToTheDeadlineAndCountAsOneFrameAt144) {
    struct Case {
        double ms;
        double delay;
        double delta;
        int fps;
    };
    // About 6.944 ms. A frame of 2.5 ms waits about 4.444 ms more and reports the whole budget as
    // its delta. A frame of 7 ms does not wait, and its rate of 142.86 is cut to 142, just as 2000
    // ms gives 0.
    constexpr double BUDGET = 1000.0 / 144.0;
    const Case cases[] = {
        {2.5, BUDGET - 2.5, 0.006944444444444445, 144}, {0.3, BUDGET - 0.3, 0.006944444444444445, 144},
        {0.0, BUDGET, 0.006944444444444445, 144},       {6.9, BUDGET - 6.9, 0.006944444444444445, 144},
        {7.0, 0, 0.007, 142},                           {10.0, 0, 0.01, 100},
        {16.0, 0, 0.016, 62},                           {2000.0, 0, 2.0, 0},
        {BUDGET, 0, BUDGET / 1000.0, 144},
    };
    for (const Case& c : cases) {
        const quorl::FrameTiming timing = quorl::Engine::FrameTimingFor(c.ms);
        EXPECT_NEAR(timing.delayMilliseconds, c.delay, 1e-9) << c.ms;
        EXPECT_DOUBLE_EQ(timing.deltaTime, c.delta) << c.ms;
        EXPECT_EQ(timing.fps, c.fps) << c.ms;
    }
}

} // namespace
