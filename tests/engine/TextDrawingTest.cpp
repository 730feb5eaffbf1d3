/*
 * Draws texts through the engine and checks their place, font, colour, style and layer. Glyph
 * shapes depend on the font, so most checks compare two drawings or the box around all ink instead
 * of fixed pixels. A text goes into the scene's list after the camera, and the renderer keeps its
 * fonts and rendered pictures beyond a single frame. Tests that count font loads therefore use
 * paths not met before or a renderer of their own, and start the log capture after drawing any
 * reference picture. Raw text belongs to no scene: it is measured once in the middle of the window
 * and then expected at the same offsets elsewhere.
 */
#include "DrawingFixture.h"
#include "LogCapture.h"

#include "quorl/Text.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace testsupport;
using quorl::Alignment;
using quorl::Text;

// Has to exist on the machine that runs the tests, or copying it throws. It also has to look
// different from the built-in font, because the font row of the change table expects a different
// picture.
constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

class TextDrawingTest : public DrawingFixture {
protected:
    // Puts a white text on layer 4 at the end of the scene's list and returns it, so that a test
    // can change it between frames. With the default empty path the text ends up in the built-in
    // font.
    std::shared_ptr<Text> AddText(const std::string& content, quorl::Point position, double width,
                                  Alignment alignment = Alignment::left, const std::string& font = "", int size = 20) {
        auto text = std::make_shared<Text>("text", "UI", 4, width, 30, content, font, size, alignment,
                                           quorl::Color::_white);
        text->Transform().position = position;
        scene->Contents().push_back(text);
        return text;
    }
    // What one text alone draws.
    Picture DrawAlone(const std::shared_ptr<Text>& text) {
        // AddText has already listed the text, so cutting the list back to the camera keeps it
        // from being listed twice. Texts from earlier calls go too, and those that nobody else
        // holds are destroyed here, while the argument keeps this one alive.
        scene->Contents().resize(1);
        scene->Contents().push_back(text);
        return DrawFrame();
    }
    // A copy of the font file at a path the renderer has not seen.
    static std::string FreshCopyOf(const std::string& font) {
        const std::string copy = FreshPath("font", ".ttf");
        std::filesystem::copy_file(font, copy);
        return copy;
    }

    // A raw text's image size, and where its ink lies within that image.
    struct RawText {
        int width = 0;
        int height = 0;
        Box ink;
    };
    // Measured by drawing it centred in the middle of the window, where nothing pushes it.
    static RawText MeasureRawText(const std::string& content, int size) {
        quorl::Renderer& renderer = Renderer();
        RawText raw;
        // The library gives the size of the whole image, blank margins included, for the same font
        // and size as the drawing below.
        TTF_SizeText(renderer.LoadDefaultFont(size, quorl::Renderer::DEFAULT_FONT_PATH).get(), content.c_str(),
                     &raw.width, &raw.height);
        // Whatever an earlier drawing left in the window would otherwise be counted as ink.
        renderer.Clear(quorl::Color::_black);
        renderer.RenderRawTextWithDefaultFont({640, 360}, quorl::Color::_white, content, size);
        const Box ink = ReadPicture(renderer.SDLRenderer(), nullptr).BoxOfAllBut(BLACK);
        // Halves are whole numbers: an image 61 wide starts at 640 - 30 = 610, and ink that begins
        // at column 612 is stored as 2.
        const int left = 640 - raw.width / 2;
        const int top = 360 - raw.height / 2;
        raw.ink = {ink.left - left, ink.top - top, ink.right - left, ink.bottom - top};
        return raw;
    }
    // Where that ink lies when the image's top-left corner is at (left, top).
    static Box InkAt(const RawText& raw, int left, int top) {
        return {raw.ink.left + left, raw.ink.top + top, raw.ink.right + left, raw.ink.bottom + top};
    }
};

TEST_F(TextDrawingTest, PositionIsTheTopLeftCornerAndAlignmentShiftsWithinTheWidth) {
    const auto text = AddText("Ossivar", {100, 50}, 200);
    const Box left = DrawFrame().BoxOfAllBut(BLACK);
    text->TextAlignment(Alignment::right);
    const Box right = DrawFrame().BoxOfAllBut(BLACK);
    text->TextAlignment(Alignment::center);
    const Box centre = DrawFrame().BoxOfAllBut(BLACK);
    // The cast makes a value that the drawing is not expected to know; it has to be treated as
    // left.
    text->TextAlignment(static_cast<Alignment>(3));
    const Box unknown = DrawFrame().BoxOfAllBut(BLACK);

    ASSERT_FALSE(left.Empty());
    // The first glyph may leave some blank pixels at its left and top, so the corner is checked as
    // a range.
    EXPECT_GE(left.left, 100);
    EXPECT_LE(left.left, 103);
    EXPECT_GE(left.top, 50);
    EXPECT_LE(left.top, 60);
    // Right alignment ends the rendered width w at 100 + 200; centring moves half as far, truncated.
    const int slack = right.left - left.left;
    EXPECT_GT(slack, 0);
    // For a rendered width of 73 the slack is 200 - 73 = 127, and the centred text moves by 63.
    EXPECT_EQ(centre.left - left.left, slack / 2);
    EXPECT_EQ(right.top, left.top);
    EXPECT_EQ(centre.top, left.top);
    EXPECT_EQ(unknown, left);
}

TEST_F(TextDrawingTest, IsPlacedRelativeToTheCamera) {
    const auto text = AddText("Ossivar", {100, 50}, 200);
    const Box atOrigin = DrawFrame().BoxOfAllBut(BLACK);
    camera->Transform().position = {40, -30};
    const Box moved = DrawFrame().BoxOfAllBut(BLACK);
    // The camera went 40 to the right and 30 up, so the text moves 40 to the left and 30 down in
    // the window.
    EXPECT_EQ(moved.left, atOrigin.left - 40);
    EXPECT_EQ(moved.top, atOrigin.top + 30);
    // Outside the camera's view it is not drawn.
    camera->Transform().position = {2000, 0};
    EXPECT_EQ(DrawFrame().BoxOfAllBut(BLACK), Box{});
}

TEST_F(TextDrawingTest, MissingFontFallsBackToTheBuiltInFontOncePerPathAndSize) {
    // The reference: the same words at the same place in the built-in font, drawn before the
    // capture starts so that its own log lines do not count.
    const Picture builtIn = DrawAlone(AddText("Missing font", {100, 50}, 300));
    const std::string missing = FreshPath("no-such-font", ".ttf");
    LogCapture log;
    const auto text = AddText("Missing font", {100, 50}, 300, Alignment::left, missing);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(DrawAlone(text), builtIn);
    }
    EXPECT_EQ(log.Count("Cannot find font: '" + missing + "'..."), 1);
    // The reference text has used the built-in font at size 20 already, yet the missing path
    // brings a load of its own. It is kept for the frames that follow.
    EXPECT_EQ(log.Count("Loading default font with size: 20"), 1);

    // Fonts are kept by path and size, so a new size looks for the missing file again and logs a
    // second line.
    text->Size(22);
    DrawAlone(text);
    EXPECT_EQ(log.Count("Cannot find font: '" + missing + "'..."), 2);
}

TEST_F(TextDrawingTest, AFontFileThatCannotBeOpenedLogsWhy) {
    const std::string garbage = FreshPath("garbage", ".ttf");
    std::ofstream(garbage) << "no font at all";
    // The call fails and returns null, so there is no font to close; only its message is wanted,
    // copied before another failure replaces it.
    TTF_OpenFont(garbage.c_str(), 20); // what the font library says of it
    const std::string undecodable = TTF_GetError();
    const std::string fifo = FreshPath("fifo", ".ttf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    LogCapture log;
    // The pipe's reason is the engine's own wording. It has to be turned down before it is opened,
    // since opening it would wait for a writer.
    for (const auto& [path, reason] : {std::pair{garbage, undecodable}, {fifo, std::string("not a regular file")}}) {
        DrawAlone(AddText("Broken font", {100, 50}, 300, Alignment::left, path));
        // An empty reason would turn the expected line into one that explains nothing.
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(log.Count("Cannot find font: '" + path + "'... (" + reason + ")"), 1) << log.All();
    }
}

TEST_F(TextDrawingTest, FontFileThatOpensIsUsedAndLoggedOnce) {
    const Picture builtIn = DrawAlone(AddText("Font file", {100, 50}, 300));
    const std::string font = FreshCopyOf(SYSTEM_FONT);
    LogCapture log;
    const auto text = AddText("Font file", {100, 50}, 300, Alignment::left, font, 21);
    // Falling back to the built-in font is ruled out by the single log line below, as size 21
    // alone already changes the picture.
    EXPECT_NE(DrawAlone(text), builtIn);
    DrawAlone(text);
    EXPECT_EQ(log.Count("Loading font: " + font + " with size: 21"), 1);
    // Counts whatever mentions a font, so there was neither a second load nor a complaint about a
    // missing file.
    EXPECT_EQ(log.Count("font"), 1);
}

TEST_F(TextDrawingTest, EmptyContentLoadsNoFontAndDrawsNothing) {
    LogCapture log;
    // The short constructor takes no content, so the text stays empty here.
    auto text = std::make_shared<Text>("text", "UI", 4, 200, 30);
    text->Transform().position = {100, 50};
    EXPECT_EQ(DrawAlone(text), DrawAlone(text));
    EXPECT_EQ(DrawAlone(text).BoxOfAllBut(BLACK), Box{});
    // Not even the fallback was loaded: an empty text is left out before a font is looked up.
    EXPECT_EQ(log.Count("font"), 0);
}

TEST_F(TextDrawingTest, ShortConstructorDrawsAtSizeTenInTheBuiltInFontOnceItHasContent) {
    auto text = std::make_shared<Text>("text", "UI", 4, 200, 30);
    text->Transform().position = {100, 50};
    text->Content("Short");
    // The frame is cleared to black, so the text needs a colour that stands out from it.
    text->TextColor(quorl::Color::_white);
    // A renderer of its own, whose font cache has not met the empty path yet, with the fixture's
    // camera as the one being rendered.
    quorl::Renderer fresh(quorl::WindowConfig{"Fresh", 320, 200, false});
    fresh.RenderCamera(camera);
    LogCapture log;
    for (int frame = 0; frame < 2; ++frame) {
        fresh.Clear(quorl::Color::_black);
        fresh.RenderText(text);
        EXPECT_FALSE(ReadPicture(fresh.SDLRenderer(), nullptr).BoxOfAllBut(BLACK).Empty());
    }
    // The empty path is looked up like any other: it fails once, falls back to the built-in font
    // at size 10, and the second frame logs nothing more.
    EXPECT_EQ(log.Count("Cannot find font: ''..."), 1);
    EXPECT_EQ(log.Count("Loading default font with size: 10"), 1);
}

// A text whose setting changes draws what a new text with the new setting draws.
struct ChangeCase {
    const char* what;
    // Changes one setting of a text that has been drawn before.
    std::function<void(Text&)> change;
};

class TextChangeTest : public TextDrawingTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(TextChangeTest, ChangesShowAtTheNextFrame) {
    // The width of 400 leaves room beside the line, so a new alignment moves it, and it is long
    // enough to wrap at 90.
    const auto text = AddText("Level one of five", {100, 50}, 400, Alignment::center);
    // This first drawing leaves a rendered picture behind. Without it a change could not meet a
    // stale one, and the test would prove nothing.
    const Picture before = DrawAlone(text);
    GetParam().change(*text);
    const Picture after = DrawAlone(text);

    // Built from the changed text's own getters, so one comparison serves every row. The position
    // is copied separately because the constructor does not take it.
    auto fresh = std::make_shared<Text>("fresh", "UI", 4, text->Width(), 30, text->Content(), text->Font(),
                                        text->Size(), text->TextAlignment(), text->TextColor());
    fresh->Transform().position = text->Transform().position;
    // A change without visible effect would let the next check pass on the old picture.
    EXPECT_NE(after, before);
    EXPECT_EQ(after, DrawAlone(fresh));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TextChangeTest,
    ::testing::Values(ChangeCase{"content", [](Text& t) { t.Content("Level two of five"); }},
                      ChangeCase{"colour", [](Text& t) { t.TextColor(quorl::Color::_yellow); }},
                      ChangeCase{"size", [](Text& t) { t.Size(26); }},
                      ChangeCase{"font", [](Text& t) { t.Font(SYSTEM_FONT); }},
                      ChangeCase{"wrap width", [](Text& t) { t.Width(90); }},
                      ChangeCase{"alignment", [](Text& t) { t.TextAlignment(Alignment::right); }},
                      ChangeCase{"position", [](Text& t) { t.Transform().position = {300, 200}; }}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A new text showing just what a gone one showed takes over its rendered picture; any other
// setting renders anew.
TEST_F(TextDrawingTest, ANewTextLikeAGoneOneDrawsTheSameFromItsRenderedPicture) {
    std::weak_ptr<Text> gone;
    Picture first;
    {
        const auto text = AddText("Level: 1", {100, 50}, 300);
        gone = text;
        first = DrawAlone(text);
        // The scene lets go of the text here and the local pointer ends with the block, so nothing
        // holds it any longer.
        scene->Contents().resize(1);
    }
    ASSERT_TRUE(gone.expired());
    const auto other = AddText("Level: 1", {100, 50}, 300);
    // Same words, place, font and size, but another colour, so the white picture of the gone text
    // must not be used.
    other->TextColor(quorl::Color::_yellow);
    const Picture yellow = DrawAlone(other);
    const std::size_t retired = Renderer().RetiredTextCount();
    // At least the white picture is waiting, since the yellow text did not take it.
    EXPECT_GE(retired, 1u);
    EXPECT_NE(yellow, first);

    const Picture again = DrawAlone(AddText("Level: 1", {100, 50}, 300));
    EXPECT_EQ(again, first);
    // The yellow text has left the scene, but the test still holds it, so its picture is not
    // retired. The count therefore falls by exactly the one picture that was taken over.
    EXPECT_EQ(Renderer().RetiredTextCount(), retired - 1);
}

TEST_F(TextDrawingTest, OnlyTheLatestRenderedPicturesOfGoneTextsAreKept) {
    for (int round = 0; round < 100; ++round) {
        // Only the scene's list holds this text after the call, so the next round's cut destroys
        // it and its picture is retired.
        DrawAlone(AddText("Line " + std::to_string(round), {100, 50}, 300));
    }
    DrawAlone(AddText("last", {100, 50}, 300));
    // The loop has to make more gone texts than this limit, or the check would not show that older
    // pictures are dropped. Whoever raises the limit has to look at the 100 rounds as well.
    EXPECT_EQ(Renderer().RetiredTextCount(), quorl::Renderer::MOST_RETIRED_TEXTS);
}

TEST_F(TextDrawingTest, WidthWrapsLongContentIntoLines) {
    // At a width of 1000 the words fit on one line, which gives the height to compare with.
    const auto text = AddText("one two three four five six", {100, 50}, 1000);
    const Box oneLine = DrawFrame().BoxOfAllBut(BLACK);
    text->Width(80);
    const Box wrapped = DrawFrame().BoxOfAllBut(BLACK);
    EXPECT_LE(wrapped.Width(), 80);
    EXPECT_GT(wrapped.Height(), 2 * oneLine.Height());
}

TEST_F(TextDrawingTest, HeightHasNoEffect) {
    const auto text = AddText("Height", {100, 50}, 200);
    const Picture before = DrawFrame();
    text->Height(500);
    // The whole frames are equal, so the height neither cuts the text nor moves it.
    EXPECT_EQ(DrawFrame(), before);
}

TEST_F(TextDrawingTest, FontStyleIsHandedToTheFontLibrary) {
    // SDL_ttf keeps styles as bits: 1 is bold, 2 is italic and their sum 3 is both. The cast lets
    // 3 through as well, whether or not the engine's type has a name for it.
    const auto drawnInStyle = [this](int style) {
        auto text = std::make_shared<Text>("text", "UI", 4, 200, 30, "Style", "", 20, Alignment::left,
                                           quorl::Color::_white, static_cast<quorl::FontStyle>(style));
        text->Transform().position = {100, 50};
        return DrawAlone(text);
    };
    const Picture normal = drawnInStyle(0);
    const Picture bold = drawnInStyle(1);
    const Picture italic = drawnInStyle(2);
    const Picture boldItalic = drawnInStyle(3);
    EXPECT_GT(boldItalic.BoxOfAllBut(BLACK).Width(), normal.BoxOfAllBut(BLACK).Width());
    // Bold and italic together is neither of them alone.
    EXPECT_NE(boldItalic, bold);
    EXPECT_NE(boldItalic, italic);
    EXPECT_NE(bold, italic);
    EXPECT_NE(bold, normal);
    // The style is set on the shared font before each use, so plain text stays plain.
    EXPECT_EQ(DrawAlone(AddText("Style", {100, 50}, 200)), normal);
}

TEST_F(TextDrawingTest, TextsComeAfterTheSpritesOfTheirLayerAndBeforeHigherLayers) {
    const auto text = AddText("Layered", {100, 50}, 200);
    const Picture alone = DrawFrame();
    const Box ink = alone.BoxOfAllBut(BLACK);
    // Counts the partly covered pixels at glyph edges too, as they are not quite black either.
    const int glyphPixels = alone.CountWhere([](std::uint32_t p) { return p != BLACK; }, ink);
    ASSERT_GT(glyphPixels, 0);
    // A red block behind the text on its own layer, whatever its order: every glyph pixel still
    // shows on it.
    AddSprite(WritePicture("text-under", 200, 60, RED), {150, 60}, 4, 1000);
    const Picture over = DrawFrame();
    const Box red = over.BoxOf(RED);
    // The block has to enclose all the ink. A black pixel outside it would count as not red in the
    // next check and spoil the sum.
    ASSERT_TRUE(red.left <= ink.left && red.top <= ink.top && red.right >= ink.right && red.bottom >= ink.bottom);
    // An edge pixel now blends with red instead of black, but it still differs from plain red, so
    // the number stays the same.
    EXPECT_EQ(over.CountWhere([](std::uint32_t p) { return p != RED; }, ink), glyphPixels);
    // A higher layer hides it.
    AddSprite(WritePicture("text-over", 200, 60, BLUE), {150, 60}, 5, -1000);
    // Blue lies exactly over the red block, so a pixel of any other colour would be a glyph
    // showing through.
    EXPECT_EQ(DrawFrame().BoxWhere([](std::uint32_t p) { return p != BLUE && p != BLACK && p != RED; }), Box{});
}

TEST_F(TextDrawingTest, OnlyTheTextsOwnFlagCounts) {
    const auto text = AddText("Flags", {100, 50}, 200);
    auto parent = std::make_shared<quorl::GameObject>("parent", "UI", 0);
    parent->Active(false);
    // The parent is switched off before the frame, and the text is drawn all the same. A sprite
    // under such a parent would be left out.
    quorl::GameObject::AddChild(parent, text);
    EXPECT_FALSE(DrawFrame().BoxOfAllBut(BLACK).Empty());
    text->Active(false);
    EXPECT_EQ(DrawFrame().BoxOfAllBut(BLACK), Box{});
}

TEST_F(TextDrawingTest, RawTextIsCentredOnItsPoint) {
    quorl::Renderer& renderer = Renderer();
    int width = 0;
    int height = 0;
    TTF_SizeText(renderer.LoadDefaultFont(15, quorl::Renderer::DEFAULT_FONT_PATH).get(), "FPS: 144", &width, &height);
    renderer.Clear(quorl::Color::_black);
    renderer.RenderRawTextWithDefaultFont({640, 360}, quorl::Color::_white, "FPS: 144", 15);
    const Box ink = ReadPicture(renderer.SDLRenderer(), nullptr).BoxOfAllBut(BLACK);
    const int left = 640 - width / 2;
    const int top = 360 - height / 2;
    ASSERT_FALSE(ink.Empty());
    // The image covers left up to, but not including, left + width, and the ink has to lie within
    // it.
    EXPECT_GE(ink.left, left);
    EXPECT_LT(ink.right, left + width);
    EXPECT_GE(ink.top, top);
    EXPECT_LT(ink.bottom, top + height);
    // The blank margins on the two sides of the glyphs may differ, so the middle of the ink can be
    // a little off the middle of the image.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 640, 3);
}

// Where it would stick out of the current target, raw text is pushed back to the target's edge.
struct KeptInsideCase {
    const char* name;
    int targetWidth; // 0: the window
    int targetHeight;
    // The centre asked for, close enough to two edges that the image would cross both.
    quorl::Point point;
    bool right;  // pushed to the right edge, else to the left
    bool bottom; // pushed to the bottom edge, else to the top
};

class RawTextInsideTest : public TextDrawingTest, public ::testing::WithParamInterface<KeptInsideCase> {};

TEST_P(RawTextInsideTest, IsKeptInsideTheCurrentTarget) {
    const KeptInsideCase& c = GetParam();
    // Measured first, because measuring draws to the window and reads the window back, which would
    // not work with a texture as the target.
    const RawText raw = MeasureRawText("FPS: 144", 15);
    quorl::Renderer& renderer = Renderer();
    // Holds the texture for the length of the test; rows for the window leave it null.
    const quorl::Renderer::TextureEntry texture(
        c.targetWidth > 0 ? SDL_CreateTexture(renderer.SDLRenderer(), SDL_PIXELFORMAT_RGBA8888,
                                              SDL_TEXTUREACCESS_TARGET, c.targetWidth, c.targetHeight)
                          : nullptr);
    const int width = c.targetWidth > 0 ? c.targetWidth : 1280;
    const int height = c.targetWidth > 0 ? c.targetHeight : 720;
    // SDL takes null as the window itself, so both kinds of row go the same way from here.
    SDL_SetRenderTarget(renderer.SDLRenderer(), texture.get());
    renderer.Clear(quorl::Color::_black);
    renderer.RenderRawTextWithDefaultFont(c.point, quorl::Color::_white, "FPS: 144", 15);
    const Picture drawn = ReadPicture(renderer.SDLRenderer(), texture.get());
    // An image 72 wide, centred on 1250, would end at 1286. Pushed back, it starts at 1280 - 72 =
    // 1208; at the left and top edges it starts at 0.
    EXPECT_EQ(drawn.BoxOfAllBut(BLACK),
              InkAt(raw, c.right ? width - raw.width : 0, c.bottom ? height - raw.height : 0));
}

// The texture rows tell the target's size from the window's: with 1280 by 720 as the limit, the
// points near the right and bottom of a 200 by 100 texture would cause no push there.
INSTANTIATE_TEST_SUITE_P(
    Targets, RawTextInsideTest,
    ::testing::Values(KeptInsideCase{"window top right", 0, 0, {1250, 5}, true, false},
                      KeptInsideCase{"window bottom left", 0, 0, {3, 717}, false, true},
                      KeptInsideCase{"texture top right", 200, 100, {190, 5}, true, false},
                      KeptInsideCase{"texture bottom right", 200, 100, {195, 97}, true, true},
                      KeptInsideCase{"texture bottom left", 200, 100, {3, 97}, false, true}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(TextDrawingTest, FpsTextShowsAtTheTopRightWhileSwitchedOn) {
    // The camera goes as well, so the FPS text has to appear without one, and no other object can
    // leave ink.
    scene->Contents().clear();
    // A frame at the rate cap before: the text then reads "FPS: 144", which, centred on
    // (1250, 5), would stick out at the right as well as at the top.
    Frame();
    // Measured from the rate the engine reports now, which has to be the same one that the frame
    // below shows.
    const RawText raw = MeasureRawText("FPS: " + std::to_string(Engine().Fps()), 15);
    // Half the image has to be wider than the 30 pixels right of 1250; otherwise it would fit
    // without a push and the test would show nothing.
    ASSERT_GT(1250 + raw.width / 2, 1280);
    Engine().ToggleFps();
    const Box ink = DrawFrame().BoxOfAllBut(BLACK);
    // Switched off again before the checks, so the last frame can show that the text is gone.
    Engine().ToggleFps();
    // Centred on (1250, 5) would cut it at the top and the right: it lies against the window's
    // right edge and its top.
    EXPECT_EQ(ink, InkAt(raw, 1280 - raw.width, 0));
    EXPECT_GT(ink.top, 0) << "the first row holds no ink, so nothing was cut at the top";
    EXPECT_LT(ink.right, 1279) << "nothing was cut at the right";
    EXPECT_EQ(DrawFrame().BoxOfAllBut(BLACK), Box{});
}

} // namespace
