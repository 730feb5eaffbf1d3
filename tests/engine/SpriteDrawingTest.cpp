/*
 * Draws pictures through the engine and checks the finished frame by its pixels: where a sprite
 * lands, how it is flipped, squeezed, turned and stacked, and when it is left out. A test writes a
 * plain coloured picture file, adds a sprite that shows it, draws a frame and compares the box
 * around one colour with corners worked out by hand. Boxes include both ends. The scene's list is
 * the shared state: the camera is its first entry and what a test adds follows it. Tests that
 * count log lines create the capture before the drawing that logs.
 */
#include "DrawingFixture.h"
#include "LogCapture.h"

#include "quorl/Text.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

namespace {

using namespace testsupport;
using quorl::Point;

class SpriteDrawingTest : public DrawingFixture {};

// One row of the table: a picture of this size, centred on position and drawn at this scale, has
// to fill exactly the expected box of window pixels. An expected box of {} means that no pixel is
// drawn.
struct PlacementCase {
    const char* name;
    int pictureWidth;
    int pictureHeight;
    Point position;
    double scale;
    Box expected;
    // Last and with a default, so that rows which leave the camera at the origin can omit it.
    Point cameraAt{0, 0};
};

class SpritePlacementTest : public DrawingFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SpritePlacementTest, IsCentredOnItsWorldPosition) {
    const PlacementCase& c = GetParam();
    // The row's name goes into the file name, so every row writes a picture of its own.
    const auto sprite =
        AddSprite(WritePicture(std::string("placement-") + c.name, c.pictureWidth, c.pictureHeight, RED), c.position);
    // Scale and camera position change after the sprite was added, so the frame has to be worked
    // out from the values at drawing time.
    OwnerOf(sprite)->Transform().scale = c.scale;
    camera->Transform().position = c.cameraAt;
    EXPECT_EQ(DrawFrame().BoxOf(RED), c.expected);
}

// The first row shows the sum: 100 - 16 = 84 is the first column and 84 + 32 - 1 = 115 the last.
// Halves are truncated, so 33 columns start at 100 - 16 = 84 and end at 116. In the negative row
// the columns run from -10 - 16 = -26 to 5, and the window shows 0 to 5 of them.
INSTANTIATE_TEST_SUITE_P(
    Sprites, SpritePlacementTest,
    ::testing::Values(PlacementCase{"plain", 32, 32, {100, 100}, 1.0, {84, 84, 115, 115}},
                      // Scale multiplies the whole rectangle: (34, 34, 32, 32) times 2 is still centred.
                      PlacementCase{"double", 32, 32, {100, 100}, 2.0, {68, 68, 131, 131}},
                      // The camera offset is scaled too: (50 - 10 - 16) times 2 is 48.
                      PlacementCase{"double with camera moved", 32, 32, {100, 100}, 2.0, {48, 68, 111, 131}, {10, 0}},
                      PlacementCase{"odd", 33, 10, {100, 100}, 1.0, {84, 95, 116, 104}},
                      // -10.7 counts as -10, so the left 16 columns fall off the view.
                      PlacementCase{"negative", 32, 32, {-10.7, 50}, 1.0, {0, 34, 5, 65}},
                      // Judged by its box from the centre, a sprite centred past the right edge is not drawn.
                      PlacementCase{"past right", 64, 16, {1290, 100}, 1.0, {}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in the name of a parameterised
        // test.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(SpriteDrawingTest, FlipsMirrorThePicture) {
    // The colours fill the quarters in the order top left, top right, bottom left, bottom right.
    const std::string picture = WritePicture("flip-quarters", 20, 20, {RED, GREEN, BLUE, YELLOW});
    struct FlipCase {
        bool x;
        bool y;
        // Each quarter has its own colour, so this one pixel tells which flips took effect.
        std::uint32_t topLeft;
    };
    const auto sprite = AddSprite(picture, {100, 100});
    for (const FlipCase& c : {FlipCase{false, false, RED}, FlipCase{true, false, GREEN}, FlipCase{false, true, BLUE},
                              FlipCase{true, true, YELLOW}}) {
        // The same sprite serves all rounds, so both flags are set each time; one left over from
        // the round before would spoil the next.
        sprite->FlipX(c.x);
        sprite->FlipY(c.y);
        const Picture frame = DrawFrame();
        EXPECT_EQ(frame.At(90, 90), c.topLeft) << "flip x " << c.x << ", y " << c.y;
        // The box stays the same in all four rounds: a flip mirrors the picture in place and does
        // not move it.
        EXPECT_EQ(frame.BoxOfAllBut(BLACK), (Box{90, 90, 109, 109}));
    }
}

TEST_F(SpriteDrawingTest, CutoffWidthSqueezesTheWholePicture) {
    // With these quarters the left 50 columns are red and the right 50 blue.
    const auto sprite = AddSprite(WritePicture("cutoff", 100, 20, {RED, BLUE, RED, BLUE}), {200, 100});
    sprite->CutoffWidth(50);
    const Picture squeezed = DrawFrame();
    // The narrower picture is still centred on 200, so it runs from 175 to 224. Red and blue keep
    // 25 columns each, which tells squeezing from cropping: a crop to the first 50 columns would
    // show red alone.
    EXPECT_EQ(squeezed.BoxOfAllBut(BLACK), (Box{175, 90, 224, 109}));
    EXPECT_EQ(squeezed.BoxOf(RED), (Box{175, 90, 199, 109}));
    EXPECT_EQ(squeezed.BoxOf(BLUE), (Box{200, 90, 224, 109}));

    // A negative width switches the cutoff off, and the full 100 columns return.
    sprite->CutoffWidth(-1.0);
    EXPECT_EQ(DrawFrame().BoxOfAllBut(BLACK), (Box{150, 90, 249, 109}));
}

// The last two arguments of AddSprite are the layer and the order in that layer. The squares are
// added as small, large, middle, so neither the order of adding nor its reverse would leave all
// three visible.
TEST_F(SpriteDrawingTest, LayersGoUpwardsAndOrderInLayerSortsWithinOne) {
    // Nested squares: only the order large, middle, small shows all three.
    const auto small = AddSprite(WritePicture("order-small", 10, 10, BLUE), {100, 100}, 1, 9);
    const auto large = AddSprite(WritePicture("order-large", 30, 30, RED), {100, 100}, 1, 2);
    const auto middle = AddSprite(WritePicture("order-middle", 20, 20, GREEN), {100, 100}, 1, 5);
    // Layer 2 covers layer 1 whatever its order; layer 0 lies below everything.
    AddSprite(WritePicture("order-above", 6, 6, YELLOW), {100, 100}, 2, -10);
    AddSprite(WritePicture("order-below", 40, 40, WHITE), {100, 100}, 0, 50);

    const Picture frame = DrawFrame();
    // A square shows only as a ring around the next smaller one, but the ring's outer edge still
    // gives its full box. A square hidden by a larger one would have an empty box.
    EXPECT_EQ(frame.BoxOf(WHITE), (Box{80, 80, 119, 119}));
    EXPECT_EQ(frame.BoxOf(RED), (Box{85, 85, 114, 114}));
    EXPECT_EQ(frame.BoxOf(GREEN), (Box{90, 90, 109, 109}));
    EXPECT_EQ(frame.BoxOf(BLUE), (Box{95, 95, 104, 104}));
    EXPECT_EQ(frame.BoxOf(YELLOW), (Box{97, 97, 102, 102}));
    // The yellow square begins at 97, so this pixel is blue just outside its corner.
    EXPECT_EQ(frame.At(96, 96), BLUE);
}

TEST_F(SpriteDrawingTest, SpritesOfHiddenObjectsAreLeftOut) {
    // The hide function gets a sprite that is already in the scene. A row without one has its
    // sprite added on layer -1 instead.
    struct HiddenCase {
        const char* what;
        std::function<void(const std::shared_ptr<quorl::Sprite>&)> hide;
    };
    const std::vector<HiddenCase> cases{
        {"negative layer", nullptr},
        {"sprite switched off", [](const auto& sprite) { sprite->Active(false); }},
        {"object switched off", [](const auto& sprite) { OwnerOf(sprite)->Active(false); }},
        {"parent switched off",
         [](const auto& sprite) {
             auto parent = std::make_shared<quorl::GameObject>("parent", "Untagged", 0);
             // Only the parent is switched off. The sprite and its own object stay active, so the
             // drawing has to look up the chain of parents.
             parent->Active(false);
             quorl::GameObject::AddChild(parent, OwnerOf(sprite));
             // The scene's list keeps the parent alive; it has nothing of its own to draw.
             quorl::Engine::Instance().PeekScene()->Contents().push_back(parent);
         }},
    };
    int n = 0;
    for (const HiddenCase& c : cases) {
        const auto sprite = AddSprite(WritePicture("hidden-" + std::to_string(n++), 10, 10, RED), {100, 100},
                                      c.hide ? 1 : -1);
        if (c.hide) {
            c.hide(sprite);
        }
        EXPECT_TRUE(DrawFrame().BoxOf(RED).Empty()) << c.what;
        // This removes the sprite's object and, in the last case, the parent pushed after it, so
        // no case sees what another one added.
        scene->Contents().resize(1); // only the camera stays
    }
}

TEST_F(SpriteDrawingTest, BrokenScalesAndPositionsAreLeftOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct BrokenCase {
        double scale;
        Point position;
    };
    const auto sprite = AddSprite(WritePicture("broken", 10, 10, RED), {100, 100});
    // The scales 1e-60 and 1e-30 are finite and positive, so a check for zero, negative and
    // non-finite values alone would let them through.
    for (const BrokenCase& c : {BrokenCase{0.0, {100, 100}}, BrokenCase{-1.0, {100, 100}}, BrokenCase{nan, {100, 100}},
                                BrokenCase{inf, {100, 100}}, BrokenCase{1e-60, {100, 100}}, BrokenCase{1.0, {nan, 100}},
                                BrokenCase{1.0, {100, -inf}}, BrokenCase{1e-30, {-1e10, 1e10}}}) {
        OwnerOf(sprite)->Transform().scale = c.scale;
        OwnerOf(sprite)->Transform().position = c.position;
        EXPECT_TRUE(DrawFrame().BoxOf(RED).Empty()) << "scale " << c.scale << " at " << c.position.x << ", "
                                                    << c.position.y;
    }
    // The same sprite shows again once its values are sound, so the empty frames came from the
    // values and nothing of them is remembered.
    OwnerOf(sprite)->Transform().scale = 1.0;
    OwnerOf(sprite)->Transform().position = {100, 100};
    EXPECT_FALSE(DrawFrame().BoxOf(RED).Empty());
}

TEST_F(SpriteDrawingTest, RotationTurnsAboutTheCentre) {
    const auto sprite = AddSprite(WritePicture("rotated", 40, 10, RED), {100, 100});
    OwnerOf(sprite)->Transform().rotation = 90.0;
    const Box box = DrawFrame().BoxOf(RED);
    // A quarter turn makes 40 by 10 into 10 by 40 around the same centre. One pixel of tolerance
    // allows for rounding at the turned edges.
    EXPECT_NEAR(box.Width(), 10, 1);
    EXPECT_NEAR(box.Height(), 40, 1);
    EXPECT_NEAR((box.left + box.right) / 2.0, 100, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 100, 1);
}

TEST_F(SpriteDrawingTest, MissingPictureIsDrawnAsNothingWithOneErrorLine) {
    const std::string missing = FreshPath("not-there", ".png");
    AddSprite(missing, {100, 100});
    LogCapture log;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(DrawFrame().BoxOfAllBut(BLACK), Box{});
    }
    // Added later, it is still not shown: the failure is remembered.
    SavePicture(missing, 10, 10, {RED, RED, RED, RED});
    EXPECT_EQ(DrawFrame().BoxOfAllBut(BLACK), Box{});
    // Six frames were drawn since the capture began, and the failure is logged in the first of
    // them only.
    EXPECT_EQ(log.Count("Cannot find sprite: " + missing + "..."), 1);
    EXPECT_NE(log.Err().find("ERROR"), std::string::npos);
}

TEST_F(SpriteDrawingTest, APictureThatCannotBeLoadedLogsWhy) {
    const std::string garbage = FreshPath("garbage", ".png");
    std::ofstream(garbage) << "no picture at all";
    // The load fails and returns null, so there is no surface to free. The message is copied at
    // once because the next failure replaces it.
    IMG_Load(garbage.c_str()); // what the image library says of it
    const std::string undecodable = IMG_GetError();
    const std::string missing = FreshPath("not-there", ".png");
    IMG_Load(missing.c_str());
    const std::string unopened = IMG_GetError();
    const std::string fifo = FreshPath("fifo", ".png");
    // Opening a named pipe for reading waits for a writer, so the engine has to turn it down by
    // its file type; otherwise this test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {garbage, undecodable}, {missing, unopened}, {fifo, "not a regular file"}};
    for (const auto& [path, reason] : cases) {
        AddSprite(path, {100, 100});
    }
    LogCapture log;
    EXPECT_EQ(DrawFrame().BoxOfAllBut(BLACK), Box{});
    for (const auto& [path, reason] : cases) {
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(log.Count("Cannot find sprite: " + path + "... (" + reason + ")"), 1) << log.All();
    }
}

TEST_F(SpriteDrawingTest, SpriteWhoseObjectIsGoneLogsAndDrawsNothing) {
    const auto sprite = AddSprite(WritePicture("orphan", 10, 10, RED), {100, 100});
    DrawFrame();
    // The list held the last strong reference to the object, while the test's pointer keeps the
    // sprite alive without it.
    scene->Contents().pop_back();
    ASSERT_FALSE(sprite->GameObject().lock());
    LogCapture log;
    Renderer().Clear(quorl::Color::_black);
    // Called directly, since the scene no longer leads to this sprite.
    Renderer().RenderSprite(sprite);
    EXPECT_EQ(ReadPicture(Renderer().SDLRenderer(), nullptr).BoxOf(RED), Box{});
    EXPECT_EQ(log.Count("Tried to get a GameObject from sprite, but the pointer has expired"), 1);
}

TEST_F(SpriteDrawingTest, EachPictureIsLoadedOnceAndSharedBySprites) {
    const std::string picture = WritePicture("shared", 8, 8, GREEN);
    LogCapture log;
    AddSprite(picture, {100, 100});
    AddSprite(picture, {200, 100});
    DrawFrame();
    const Picture frame = DrawFrame();
    // One box spans both sprites, from 96 at the left of the first to 203 at the right of the
    // second.
    EXPECT_EQ(frame.BoxOf(GREEN), (Box{96, 96, 203, 103}));
    EXPECT_EQ(log.Count("Loading sprite: " + picture), 1);
}

} // namespace
