#include "DrawingFixture.h"
#include "LogCapture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace testsupport;
using quorl::Camera;

class CameraDrawingTest : public DrawingFixture {
protected:
    std::shared_ptr<Camera> AddCamera(quorl::Point position, const quorl::Color& background, double width,
                                      double height) {
        auto added = std::make_shared<Camera>("camera", 0, background, width, height);
        added->Transform().position = position;
        scene->Contents().push_back(added);
        return added;
    }
    static Picture ImageOf(const std::shared_ptr<Camera>& of) {
        return ReadPicture(Renderer().SDLRenderer(), Renderer().CreateOrGetTextureForCamera(of).get());
    }

    // Pictures that are translucent everywhere over one half opaque, half translucent; returns
    // what each is drawn as, in order.
    std::vector<std::pair<std::string, SDL_Rect>> AddVeils() {
        const auto scramble = [](int x, int y) {
            return static_cast<std::uint32_t>(x * 7919 + y * 104729) * 2654435761u;
        };
        below = FreshPath("camera-below", ".png");
        SavePixels(below, 640, 360,
                   [&scramble](int x, int y) { return scramble(x, y) | (x < 320 ? 0xFF000000u : 0u); });
        veil = FreshPath("camera-veil", ".png");
        SavePixels(veil, 640, 360, [&scramble](int x, int y) { return scramble(y, x) ^ 0x5A5A5A5Au; });
        AddSprite(below, {400, 300}, 1);
        AddSprite(veil, {400, 300}, 2);
        AddSprite(veil, {1100, 650}, 2, 1);
        AddSprite(veil, {100, 60}, 2, 2);
        // Rows repeated in threes, as in a picture scaled up, and cut off at the top by an odd number of them.
        stripes = FreshPath("camera-stripes", ".png");
        SavePixels(stripes, 640, 360, [&scramble](int x, int y) { return scramble(x, y / 3) ^ 0x3C3C3C3Cu; });
        AddSprite(stripes, {500, 171}, 2, 3);
        return {{below, {80, 120, 640, 360}},
                {veil, {80, 120, 640, 360}},
                {veil, {780, 470, 640, 360}},
                {veil, {-220, -120, 640, 360}},
                {stripes, {180, -9, 640, 360}}};
    }

    std::string below;
    std::string veil;
    std::string stripes;
};

TEST_F(CameraDrawingTest, FullWindowCameraShowsTheWorldFromItsPosition) {
    camera->Transform().position = {1000, 500};
    camera->BackgroundColor(quorl::Color::_blue);
    AddSprite(WritePicture("camera-world", 32, 32, RED), {1100, 600});
    const Picture frame = DrawFrame();
    EXPECT_EQ(frame.BoxOf(RED), (Box{84, 84, 115, 115}));
    EXPECT_EQ(frame.At(0, 0), BLUE);
    EXPECT_EQ(frame.At(1279, 719), BLUE);
}

TEST_F(CameraDrawingTest, RenderTargetPlacesTheImageInTheWindowOneToOne) {
    const auto inset = AddCamera({1000, 1000}, quorl::Color::_blue, 260, 260);
    inset->Target(std::make_shared<quorl::RenderTarget>(1010, 10));
    AddSprite(WritePicture("camera-inset", 32, 32, RED), {1130, 1130});

    const Picture frame = DrawFrame();
    EXPECT_EQ(frame.BoxOfAllBut(BLACK), (Box{1010, 10, 1269, 269}));
    // 1130 - 1000 - 16 = 114 in the camera's image.
    EXPECT_EQ(frame.BoxOf(RED), (Box{1124, 124, 1155, 155}));
    const Picture image = ImageOf(inset);
    EXPECT_EQ(image.width, 260);
    EXPECT_EQ(image.height, 260);
    EXPECT_EQ(image.BoxOf(RED), (Box{114, 114, 145, 145}));
}

TEST_F(CameraDrawingTest, WithoutTargetTheWindowSizedImageIsSqueezedIntoTheAspect) {
    camera->AspectWidth(640);
    camera->AspectHeight(360);
    camera->BackgroundColor(quorl::Color::_blue);
    AddSprite(WritePicture("camera-squeezed", 32, 32, RED), {100, 100});

    const Picture frame = DrawFrame();
    EXPECT_EQ(frame.BoxOfAllBut(BLACK), (Box{0, 0, 639, 359}));
    const Box red = frame.BoxOf(RED);
    EXPECT_NEAR(red.left, 42, 1);
    EXPECT_NEAR(red.right, 57, 1);
    EXPECT_EQ(ImageOf(camera).width, 1280);
    EXPECT_EQ(ImageOf(camera).height, 720);
}

TEST_F(CameraDrawingTest, ImageSizeIsFixedByTheFirstFrame) {
    scene->Contents().clear();
    LogCapture log;
    const auto inset = AddCamera({0, 0}, quorl::Color::_green, 260, 260);
    inset->Target(std::make_shared<quorl::RenderTarget>(1010, 10));
    DrawFrame();
    inset->AspectWidth(100);
    inset->AspectHeight(50);
    const Picture frame = DrawFrame();
    EXPECT_EQ(frame.BoxOf(GREEN), (Box{1010, 10, 1109, 59}));
    EXPECT_EQ(ImageOf(inset).width, 260);
    // A new image or a spare one of a camera that is gone.
    EXPECT_EQ(log.Count("render target for camera"), 1);
}

TEST_F(CameraDrawingTest, EveryActiveCameraDrawsTheWholeSceneInListOrder) {
    camera->BackgroundColor(quorl::Color::_blue);
    const auto second = AddCamera({-100, -100}, quorl::Color::_green, 400, 400);
    second->Target(std::make_shared<quorl::RenderTarget>(0, 0));
    const auto off = AddCamera({0, 0}, quorl::Color::_yellow, 1280, 720);
    off->Active(false);
    AddSprite(WritePicture("camera-two", 10, 10, RED), {50, 50});

    const Picture frame = DrawFrame();
    EXPECT_EQ(frame.At(500, 500), BLUE);
    EXPECT_EQ(frame.At(399, 399), GREEN);
    EXPECT_TRUE(frame.BoxOf(YELLOW).Empty());
    // The second camera, drawn last, shows the sprite at its own view: 50 + 100 - 5.
    EXPECT_EQ(frame.BoxOf(RED), (Box{145, 145, 154, 154}));
}

TEST_F(CameraDrawingTest, NoSceneClearsTheWindowAndLogsTheCameraSearch) {
    DrawFrame();
    Engine().PopScene();
    LogCapture log;
    EXPECT_EQ(DrawFrame().BoxOfAllBut(BLACK), Box{});
    Frame();
    EXPECT_EQ(log.Count("GameObject FindObjectOfType vector: ActiveScene is null"), 2);
}

TEST_F(CameraDrawingTest, CameraWithoutAnImageLogsEachFrameWhileTheOthersDraw) {
    // A render target with a 0 by 0 aspect gets no texture from the library.
    const auto broken = std::make_shared<Camera>("broken", 0, quorl::Color::_yellow, 0, 0);
    broken->Target(std::make_shared<quorl::RenderTarget>(0, 0));
    scene->Contents().insert(scene->Contents().begin(), broken);
    camera->BackgroundColor(quorl::Color::_blue);
    const auto inset = AddCamera({0, 0}, quorl::Color::_green, 100, 100);
    inset->Target(std::make_shared<quorl::RenderTarget>(500, 500));
    AddSprite(WritePicture("camera-beside-broken", 10, 10, RED), {50, 50});

    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        const Picture drawn = DrawFrame();
        EXPECT_EQ(drawn.At(0, 0), BLUE);
        EXPECT_EQ(drawn.BoxOf(GREEN), (Box{500, 500, 599, 599}));
        // The sprite through the main camera and through the inset.
        EXPECT_EQ(drawn.BoxOf(RED), (Box{45, 45, 554, 554}));
        EXPECT_EQ(drawn.CountWhere([](std::uint32_t p) { return p == RED; }, drawn.BoxOf(RED)), 2 * 10 * 10);
        EXPECT_EQ(drawn.BoxOf(YELLOW), Box{});
    }
    EXPECT_EQ(log.Count("Failed to create texture for camera"), 3);
    EXPECT_EQ(log.Count("render target for camera"), 3);
}

TEST_F(CameraDrawingTest, ImageOfACameraThatIsGoneIsLetGoAtTheNextCameraPass) {
    std::weak_ptr<Camera> gone = AddCamera({0, 0}, quorl::Color::_green, 100, 100);
    gone.lock()->Target(std::make_shared<quorl::RenderTarget>(0, 0));
    DrawFrame();
    EXPECT_EQ(Renderer().CameraTextureCount(), 2u);
    scene->Contents().pop_back();
    EXPECT_TRUE(gone.expired());
    DrawFrame();
    EXPECT_EQ(Renderer().CameraTextureCount(), 1u);
}

TEST_F(CameraDrawingTest, CamerasOfScenesThatAreGoneAreNeitherKeptNorTheirImages) {
    std::weak_ptr<Camera> first = camera;
    DrawFrame();
    Engine().PopScene();
    camera.reset();
    scene.reset();
    EXPECT_TRUE(first.expired());

    // Scenes with a full-window camera each come and go; only the living camera keeps an image.
    for (int round = 0; round < 30; ++round) {
        auto passing = std::make_shared<quorl::Scene>();
        Engine().PushScene(passing);
        passing->Contents().push_back(std::make_shared<Camera>("camera", 0, quorl::Color::_black, 1280, 720));
        DrawFrame();
        Engine().PopScene();
    }
    auto last = std::make_shared<quorl::Scene>();
    Engine().PushScene(last);
    last->Contents().push_back(std::make_shared<Camera>("camera", 0, quorl::Color::_black, 1280, 720));
    DrawFrame();
    EXPECT_EQ(Renderer().CameraTextureCount(), 1u);
}

TEST_F(CameraDrawingTest, ImageOfAGoneCameraServesTheNextCameraOfItsSizeCleared) {
    // Sizes no other test uses, so that no spare image of theirs comes into it.
    scene->Contents().clear();
    auto gone = AddCamera({0, 0}, quorl::Color::_green, 123, 77);
    gone->Target(std::make_shared<quorl::RenderTarget>(0, 0));
    AddSprite(WritePicture("camera-spare", 10, 10, RED), {50, 50});
    DrawFrame();
    scene->Contents().clear();
    gone.reset();

    LogCapture log;
    const auto same = AddCamera({1000, 1000}, quorl::Color::_blue, 123, 77);
    same->Target(std::make_shared<quorl::RenderTarget>(0, 0));
    const auto smaller = AddCamera({1000, 1000}, quorl::Color::_yellow, 61, 43);
    smaller->Target(std::make_shared<quorl::RenderTarget>(200, 200));
    const Picture frame = DrawFrame();
    EXPECT_EQ(log.Count("Reusing render target for camera"), 1) << log.All();
    EXPECT_EQ(log.Count("Creating new render target for camera"), 1) << log.All();
    EXPECT_EQ(frame.BoxOf(BLUE), (Box{0, 0, 122, 76}));
    EXPECT_EQ(frame.BoxOf(YELLOW), (Box{200, 200, 260, 242}));
    EXPECT_EQ(frame.BoxOf(RED), Box{});
    EXPECT_EQ(ImageOf(same).BoxOfAllBut(BLUE), Box{});
}

TEST_F(CameraDrawingTest, OnlyAFewImagesOfGoneCamerasAreKept) {
    scene->Contents().clear();
    for (int size = 10; size < 20; ++size) {
        AddCamera({0, 0}, quorl::Color::_green, size, size)->Target(std::make_shared<quorl::RenderTarget>(0, 0));
    }
    DrawFrame();
    EXPECT_EQ(Renderer().CameraTextureCount(), 10u);
    scene->Contents().clear();
    const auto last = AddCamera({0, 0}, quorl::Color::_blue, 5, 5);
    last->Target(std::make_shared<quorl::RenderTarget>(0, 0));
    DrawFrame();
    EXPECT_EQ(Renderer().CameraTextureCount(), 1u);
    EXPECT_EQ(Renderer().SpareCameraTextureCount(), 2u);
}

// The same copies by hand, through an RGBA8888 image as cameras had before: what the window showed.
Picture DrawnThroughRgba8888(SDL_Renderer* sdl, const quorl::Color& background,
                             const std::vector<std::pair<std::string, SDL_Rect>>& copies) {
    SDL_Texture* image = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, 1280, 720);
    SDL_SetRenderTarget(sdl, image);
    const SDL_Color c = quorl::Renderer::TransformColorToSDLColor(background);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl);
    for (const auto& [path, destination] : copies) {
        SDL_Texture* picture = IMG_LoadTexture(sdl, path.c_str());
        SDL_RenderCopy(sdl, picture, nullptr, &destination);
        SDL_DestroyTexture(picture);
    }
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderCopy(sdl, image, nullptr, nullptr);
    SDL_DestroyTexture(image);
    return ReadPicture(sdl, nullptr);
}

// The software renderer blends into an image of its own format many times faster; translucent
// pictures, and pictures on a translucent background, must still come out to the last bit as they
// did through RGBA8888.
TEST_F(CameraDrawingTest, SoftwareCameraImagesDrawTheSamePixelsAsThroughRgba8888) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(Renderer().SDLRenderer(), &info);
    ASSERT_TRUE(info.flags & SDL_RENDERER_SOFTWARE);
    const std::string translucent =
        WritePicture("camera-translucent", 32, 32, {0x80FF0000, 0x40FFFFFF, 0xC000FF00, 0x00000000});
    const std::string opaque = WritePicture("camera-opaque", 32, 32, {RED, 0x00000000, GREEN, BLUE});
    AddSprite(opaque, {100, 100}, 1, 0);
    AddSprite(translucent, {110, 110}, 1, 1);
    AddSprite(translucent, {300, 200}, 2, 0);
    const struct {
        quorl::Color background;
        Uint32 format;
    } cases[] = {
        {quorl::Color(0.2, 0.4, 0.6, 1.0), SDL_PIXELFORMAT_ARGB8888},
        {quorl::Color(0.2, 0.4, 0.6, 0.5), SDL_PIXELFORMAT_BGRA8888},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.background.A());
        // A new camera, since an image keeps the format it was made in.
        scene->Contents().front() = camera = std::make_shared<Camera>("camera", 0, row.background, 1280, 720);
        const Picture frame = DrawFrame();
        Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
        SDL_QueryTexture(Renderer().CreateOrGetTextureForCamera(camera).get(), &format, nullptr, nullptr, nullptr);
        EXPECT_EQ(format, row.format);

        const Picture expected = DrawnThroughRgba8888(
            Renderer().SDLRenderer(), row.background,
            {{opaque, {84, 84, 32, 32}}, {translucent, {94, 94, 32, 32}}, {translucent, {284, 184, 32, 32}}});
        // Half-transparent red over the background, not the background itself.
        EXPECT_NE(frame.At(290, 190), frame.At(0, 0));
        EXPECT_EQ(frame.DifferingPixels(expected), 0);
    }
}

// The menu screens are window-sized pictures with a few anti-aliased edges: blending all of such a
// picture the exact way took 15 ms a frame. Only the parts around its translucent pixels go that
// way, and what is drawn stays the same to the last bit, also where the picture leaves the window.
TEST_F(CameraDrawingTest, OnlyThePartsAroundTranslucentPixelsAreBlendedTheExactWay) {
    const std::string picture = FreshPath("camera-mostly-opaque", ".png");
    SavePixels(picture, 640, 360, [](int x, int y) -> std::uint32_t {
        if ((x == 5 && y == 7) || (x == 300 && y == 200) || (x == 639 && y == 359)) {
            return 0x80E0A040;
        }
        if (x < 50 && y > 300) {
            return 0x00000000;
        }
        return 0xFF000000 | static_cast<std::uint32_t>((x * 7) & 0xFF) << 16 |
               static_cast<std::uint32_t>((y * 5) & 0xFF) << 8 | static_cast<std::uint32_t>((x + y) & 0xFF);
    });
    const std::string translucent = WritePicture("camera-all-translucent", 32, 32, 0x80FF0000);
    AddSprite(picture, {400, 300});
    AddSprite(picture, {1200, 700});
    AddSprite(translucent, {390, 290}, 2);
    for (const quorl::Color& background : {quorl::Color(0.2, 0.4, 0.6, 1.0), quorl::Color(0.2, 0.4, 0.6, 0.5)}) {
        SCOPED_TRACE(background.A());
        scene->Contents().front() = camera = std::make_shared<Camera>("camera", 0, background, 1280, 720);
        const Picture frame = DrawFrame();
        const Picture expected = DrawnThroughRgba8888(
            Renderer().SDLRenderer(), background,
            {{picture, {80, 120, 640, 360}}, {picture, {880, 520, 640, 360}}, {translucent, {374, 274, 32, 32}}});
        EXPECT_EQ(frame.DifferingPixels(expected), 0);
        EXPECT_EQ(frame.At(90, 470), frame.At(0, 0)); // the clear corner
    }
    // One square of 16 by 16 around each translucent pixel, the last cut by the picture's bottom edge.
    EXPECT_EQ(Renderer().ExactlyBlendedArea(picture), 16u * 16u * 2u + 16u * 8u);
    // Where translucent pixels are everywhere, the whole picture goes the exact way.
    EXPECT_EQ(Renderer().ExactlyBlendedArea(translucent), 32u * 32u);
}

// A screen-sized picture translucent everywhere, like the death overlay's darkening, took the
// library's exact blend 15 ms a frame: the engine blends such a picture itself, and what is drawn
// stays the same to the last bit, over every colour, where the picture leaves the window on either
// side, and on a translucent background (whose image the library blends into).
TEST_F(CameraDrawingTest, LargeTranslucentPicturesAreBlendedByTheEngineToTheSamePixels) {
    const auto draws = AddVeils();
    for (const quorl::Color& background : {quorl::Color(0.2, 0.4, 0.6, 1.0), quorl::Color(0.2, 0.4, 0.6, 0.5)}) {
        SCOPED_TRACE(background.A());
        scene->Contents().front() = camera = std::make_shared<Camera>("camera", 0, background, 1280, 720);
        const Picture frame = DrawFrame();
        EXPECT_EQ(frame.DifferingPixels(DrawnThroughRgba8888(Renderer().SDLRenderer(), background, draws)), 0);
    }
    EXPECT_EQ(Renderer().ExactlyBlendedArea(veil), 0u);
    EXPECT_EQ(Renderer().ExactlyBlendedArea(stripes), 0u);
}

// The engine blends on a second thread; where none can be started (here: a user already at its
// limit of processes) its own thread blends every band, to the same pixels, and says so once.
TEST_F(CameraDrawingTest, LargeTranslucentPicturesWithoutASecondThreadAreBlendedToTheSamePixels) {
    const auto draws = AddVeils();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            rlimit before{};
            getrlimit(RLIMIT_NPROC, &before);
            rlimit noMore = before;
            noMore.rlim_cur = 1;
            if ((geteuid() == 0 && setuid(65534) != 0) || setrlimit(RLIMIT_NPROC, &noMore) != 0) {
                std::exit(3);
            }
            const LogCapture capture;
            DrawFrame();
            const Picture frame = DrawFrame();
            // The sanitizers' leak check at exit needs a thread of its own.
            setrlimit(RLIMIT_NPROC, &before);
            const Picture expected = DrawnThroughRgba8888(Renderer().SDLRenderer(), camera->BackgroundColor(), draws);
            const bool alone =
                capture.Count("WARN") == 1 && capture.Count("Blending on one thread: cannot start another") == 1;
            std::exit(frame.DifferingPixels(expected) == 0 && alone ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
