/*
 * These tests draw into SDL windows and judge the result by the pixels read back, so the expected
 * boxes are exact to the pixel. A colour conversion suite needs no scene. The collider tests put
 * bodies straight into the scene, draw a frame and search it for the outline colour, with outlines
 * switched on around each test. The remaining tests work on the renderer itself: its fallback to
 * software, its size, the draw colour it keeps and what it does before it has a camera.
 */
#include "DrawingFixture.h"
#include "LogCapture.h"

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"
#include "quorl/Debug.h"
#include "quorl/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace {

using namespace testsupport;
using quorl::Renderer;

// Compared as a whole 32-bit value, so the opaque alpha in the top byte has to match too, not just
// red, green and blue.
constexpr std::uint32_t OUTLINE = 0xFFD0312D; // 208, 49, 45

// One input serves all four channels, alpha included, so a channel treated differently from the
// rest would fail.
struct ChannelCase {
    double channel;
    Uint8 expected;
};

class ColourConversionTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ColourConversionTest, ChannelIsClampedThenTruncated) {
    const ChannelCase& c = GetParam();
    const SDL_Color converted =
        Renderer::TransformColorToSDLColor(quorl::Color(c.channel, c.channel, c.channel, c.channel));
    EXPECT_EQ(converted.r, c.expected);
    EXPECT_EQ(converted.g, c.expected);
    EXPECT_EQ(converted.b, c.expected);
    EXPECT_EQ(converted.a, c.expected);
}

// 0.5 gives 127.5 and 0.999 gives 254.745; both lose their fraction instead of being rounded.
// Values outside 0 to 1 stop at the ends, infinity with them. NaN compares false with everything,
// so a plain clamp can let it through, and turning it into an integer is undefined; it has to come
// out as 0.
INSTANTIATE_TEST_SUITE_P(Channels, ColourConversionTest,
                         ::testing::Values(ChannelCase{1.0, 255}, ChannelCase{0.5, 127}, ChannelCase{0.0, 0},
                                           ChannelCase{0.999, 254}, ChannelCase{1.2, 255}, ChannelCase{-0.3, 0},
                                           ChannelCase{std::numeric_limits<double>::quiet_NaN(), 0},
                                           ChannelCase{std::numeric_limits<double>::infinity(), 255}));

class RendererTest : public DrawingFixture {};

// The log is captured before the renderer is built, because the warning comes from its
// constructor. Exactly one warning and exactly one such message together mean that nothing else
// was complained about. The test needs a machine or video driver on which SDL offers no
// accelerated renderer.
TEST_F(RendererTest, WithoutAnAcceleratedRendererItWarnsAndDrawsInSoftware) {
    LogCapture log;
    const quorl::Renderer second(quorl::WindowConfig{"Second window", 64, 48, false});
    ASSERT_NE(second.SDLRenderer(), nullptr);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(second.SDLRenderer(), &info);
    EXPECT_NE(info.flags & SDL_RENDERER_SOFTWARE, 0u);
    EXPECT_EQ(log.Count("WARN  "), 1);
    EXPECT_EQ(log.Count("No accelerated renderer, drawing in software"), 1);
}

// The outline tests below count on this size: row 360 is the middle of the window, and 1279 and
// 719 are its last column and row.
TEST_F(RendererTest, EngineWindowIsTheConfiguredSize) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(Renderer().SDLRenderer(), &width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
}

// Collider outlines are switched on for one test and off again whatever happens.
class OutlineTest : public DrawingFixture {
protected:
    // The switch is a toggle, not a setter, so this relies on outlines being off beforehand. A
    // test that toggles them itself must do so an even number of times, or the flip in TearDown
    // leaves them on for the next test.
    void SetUp() override {
        DrawingFixture::SetUp();
        Engine().ToggleColliders();
    }
    void TearDown() override {
        Engine().ToggleColliders();
        DrawingFixture::TearDown();
    }
    // The object is returned so that a test can still change it after it has joined the scene, for
    // example to make it inactive.
    std::shared_ptr<quorl::GameObject> AddWithColliders(quorl::Point position,
                                                        std::vector<std::shared_ptr<quorl::Component>> colliders) {
        auto object = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(colliders, "body", "Untagged", 1);
        object->Transform().position = position;
        scene->Contents().push_back(object);
        return object;
    }
};

TEST_F(OutlineTest, BoxOutlineIsInWindowPixelsWhateverTheCamerasShow) {
    camera->Transform().position = {500, 300};
    AddWithColliders({100, 100}, {std::make_shared<quorl::BoxCollider>(32, 16, false, 4, 0)});
    const Picture frame = DrawFrame();
    // The offset of 4 moves the centre to x = 104. Half of 32 to the left is 88, and 32 pixels
    // from there end at 119; vertically 16 pixels from 92 end at 107. Had the camera at (500, 300)
    // counted, the box would lie elsewhere.
    EXPECT_EQ(frame.BoxOf(OUTLINE), (Box{88, 92, 119, 107}));
    EXPECT_EQ(frame.At(100, 100), BLACK);
}

TEST_F(OutlineTest, CircleOutlineReachesOneLessThanItsRadius) {
    AddWithColliders({100, 100}, {std::make_shared<quorl::CircleCollider>(10, true)});
    const Picture frame = DrawFrame();
    // A radius of 10 reaches 9 pixels from the centre: 100 - 9 = 91 and 100 + 9 = 109.
    EXPECT_EQ(frame.BoxOf(OUTLINE), (Box{91, 91, 109, 109}));
    for (const auto& [x, y] : {std::pair{109, 100}, {91, 100}, {100, 91}, {100, 109}}) {
        EXPECT_EQ(frame.At(x, y), OUTLINE) << x << ", " << y;
    }
    // Eightfold symmetric about the centre, and hollow.
    std::set<std::pair<int, int>> points;
    for (int y = 80; y <= 120; ++y) {
        for (int x = 80; x <= 120; ++x) {
            if (frame.At(x, y) == OUTLINE) {
                points.insert({x - 100, y - 100});
            }
        }
    }
    // Mirroring in x, in y and across the diagonal together produce all eight symmetries, so these
    // three lookups per point are enough. The distance check keeps the inside empty: no outline
    // pixel may lie nearer than 7 to the centre.
    for (const auto& [dx, dy] : points) {
        EXPECT_TRUE(points.count({-dx, dy}) && points.count({dx, -dy}) && points.count({dy, dx})) << dx << ", " << dy;
        EXPECT_GE(dx * dx + dy * dy, 7 * 7);
    }
}

// By the rule of one less than the radius, 0.9 would reach below zero. Not even the centre pixel
// may appear, and a search that finds no pixel gives the default Box.
TEST_F(OutlineTest, CircleBelowOnePixelPlotsNothing) {
    AddWithColliders({100, 100}, {std::make_shared<quorl::CircleCollider>(0.9, true)});
    EXPECT_EQ(DrawFrame().BoxOf(OUTLINE), Box{});
}

// Plotting every point of such circles took seconds and gigabytes a frame.
TEST_F(OutlineTest, HugeCirclesAreDrawnOnlyWhereTheyCrossTheWindow) {
    const auto start = std::chrono::steady_clock::now();
    // The centre lies at x = 100 - 9999999 = -9999899, far left of the window. The outline reaches
    // 9999999 to the right of it, which is x = 100.
    const double radius = 1e7;
    // The rightmost point of the outline lands at x = 100, on row 360.
    AddWithColliders({100.0 - (radius - 1.0), 360}, {std::make_shared<quorl::CircleCollider>(radius, true)});
    // The window lies inside these, or they are too large for any pixel type.
    AddWithColliders({640, 360}, {std::make_shared<quorl::CircleCollider>(1.5e9, true)});
    // 1.5e9 still fits a signed 32-bit integer, though its double does not; 3e9 no longer fits,
    // and 1e300 is beyond 64-bit integers as well. Converting such a double to an integer type
    // without a range check is undefined.
    AddWithColliders({640, 360}, {std::make_shared<quorl::CircleCollider>(3e9, true)});
    AddWithColliders({640, 360}, {std::make_shared<quorl::CircleCollider>(1e300, true)});
    Picture frame;
    for (int i = 0; i < 3; ++i) {
        frame = DrawFrame();
    }
    // The limit covers three frames with all four circles, so the cost must depend on the window
    // and not on the radius.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(frame.At(100, 360), OUTLINE);
    // A nearly straight arc, unbroken from the top of the window to its bottom.
    EXPECT_EQ(frame.BoxOf(OUTLINE), (Box{99, 0, 100, 719}));
    // Between the middle row and the window's edge the arc bends back by about 360 * 360 / (2 *
    // 1e7), less than 0.01 pixel. Rounding may therefore put a row in column 99 or 100, but no
    // further away.
    for (int y = 0; y < 720; ++y) {
        EXPECT_TRUE(frame.At(99, y) == OUTLINE || frame.At(100, y) == OUTLINE) << y;
    }
}

TEST_F(OutlineTest, ACircleLargerThanTheWindowKeepsItsShape) {
    // Centred below the window, its top arc crosses it.
    AddWithColliders({640, 2360}, {std::make_shared<quorl::CircleCollider>(2001, true)});
    // The radius of 2001 reaches 2000 pixels, so the top of the arc is at 2360 - 2000 = 360. At
    // the window's sides, 640 columns away, it has dropped only to about row 465. It therefore
    // crosses all 1280 columns inside the window, which is why at least that many pixels are
    // expected.
    const Picture frame = DrawFrame();
    EXPECT_EQ(frame.At(640, 360), OUTLINE);
    int plotted = 0;
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            if (frame.At(x, y) == OUTLINE) {
                ++plotted;
                EXPECT_NEAR(std::hypot(x - 640, y - 2360), 2000.0, 1.5) << x << ", " << y;
            }
        }
    }
    EXPECT_GE(plotted, 1280); // no column left out
}

TEST_F(OutlineTest, OneOutlinePerObjectTheFirstBoxBeforeAnyCircle) {
    AddWithColliders({100, 100}, {std::make_shared<quorl::CircleCollider>(30, true),
                                                   std::make_shared<quorl::BoxCollider>(10, 10, false),
                                                   std::make_shared<quorl::BoxCollider>(40, 40, false)});
    const auto inactive =
        AddWithColliders({300, 100}, {std::make_shared<quorl::BoxCollider>(20, 20, false)});
    inactive->Active(false);
    const Picture frame = DrawFrame();
    // The 10 by 10 box spans 95 to 104, and the inactive object's box spans 290 to 309 by 90 to
    // 109; the two together give this area. The circle would have reached x = 71 and the 40 by 40
    // box x = 80, so neither was drawn. An inactive object keeps its outline.
    EXPECT_EQ(frame.BoxWhere([](std::uint32_t p) { return p == OUTLINE; }), (Box{95, 90, 309, 109}));
    EXPECT_EQ(frame.At(95, 95), OUTLINE);
    EXPECT_EQ(frame.At(80, 80), BLACK);
    EXPECT_EQ(frame.At(290, 90), OUTLINE);
}

// The second toggle both proves that outlines come back and restores the state that TearDown
// expects.
TEST_F(OutlineTest, OffWhenSwitchedOff) {
    AddWithColliders({100, 100}, {std::make_shared<quorl::BoxCollider>(32, 16, false)});
    Engine().ToggleColliders();
    EXPECT_EQ(DrawFrame().BoxOf(OUTLINE), Box{});
    Engine().ToggleColliders();
    EXPECT_FALSE(DrawFrame().BoxOf(OUTLINE).Empty());
}

// The probe is filled on a ground of its own blue, so it shows only if the line left red behind:
// the red area would then reach down to row 100. The line includes its last pixel, and 50.9 is cut
// to 50.
TEST_F(RendererTest, DebugLineKeepsTheDrawColour) {
    Renderer().Clear(quorl::Color::_blue);
    quorl::Debug::DrawLine({10, 20}, {50.9, 20}, quorl::Color::_red);
    // Whatever is drawn next still gets the colour set before the line.
    const SDL_Rect probe{0, 100, 5, 5};
    SDL_RenderFillRect(Renderer().SDLRenderer(), &probe);
    const Picture frame = ReadPicture(Renderer().SDLRenderer(), nullptr);
    EXPECT_EQ(frame.BoxOf(RED), (Box{10, 20, 50, 20}));
    EXPECT_EQ(frame.At(0, 100), BLUE);
}

TEST_F(RendererTest, BeforeAnyCameraSpritesAndTextsDrawNothing) {
    // A renderer of its own, since the engine's has long since rendered a camera.
    const std::string picture = WritePicture("before-camera", 10, 10, RED);
    quorl::Renderer fresh(quorl::WindowConfig{"Fresh", 64, 64, false});
    const auto sprite = AddSprite(picture, {30, 30});
    const auto text = std::make_shared<quorl::Text>("text", "UI", 4, 60, 20, "Before", "", 12, quorl::Alignment::left,
                                                    quorl::Color::_white);
    text->Transform().position = {5, 5};
    LogCapture log;
    // The clear gives the picture a known ground, so any other colour in it must come from the
    // sprite or the text.
    fresh.Clear(quorl::Color::_black);
    fresh.RenderSprite(sprite);
    fresh.RenderText(text);
    EXPECT_EQ(ReadPicture(fresh.SDLRenderer(), nullptr).BoxOfAllBut(BLACK), Box{});
    // Drawing nothing is not enough: the picture and the font must not even be asked for, so the
    // camera has to be checked before anything is loaded.
    EXPECT_EQ(log.Count("Loading sprite"), 0);
    EXPECT_EQ(log.Count("font"), 0);
}

} // namespace
