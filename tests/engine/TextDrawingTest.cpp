#include "DrawingFixture.h"
#include "LogCapture.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace testsupport;
using quorl::Alignment;
using quorl::Text;

constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

class TextDrawingTest : public DrawingFixture {
protected:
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
        scene->Contents().resize(1);
        scene->Contents().push_back(text);
        return DrawFrame();
    }
};

TEST_F(TextDrawingTest, PositionIsTheTopLeftCornerAndAlignmentShiftsWithinTheWidth) {
    const auto text = AddText("Ossivar", {100, 50}, 200);
    const Box left = DrawFrame().BoxOfAllBut(BLACK);
    text->TextAlignment(Alignment::right);
    const Box right = DrawFrame().BoxOfAllBut(BLACK);
    text->TextAlignment(Alignment::center);
    const Box centre = DrawFrame().BoxOfAllBut(BLACK);
    text->TextAlignment(static_cast<Alignment>(3));
    const Box unknown = DrawFrame().BoxOfAllBut(BLACK);

    ASSERT_FALSE(left.Empty());
    EXPECT_GE(left.left, 100);
    EXPECT_LE(left.left, 103);
    EXPECT_GE(left.top, 50);
    EXPECT_LE(left.top, 60);
    // Right alignment ends the rendered width w at 100 + 200; centring moves half as far, truncated.
    const int slack = right.left - left.left;
    EXPECT_GT(slack, 0);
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
    EXPECT_EQ(moved.left, atOrigin.left - 40);
    EXPECT_EQ(moved.top, atOrigin.top + 30);
    // Outside the camera's view it is not drawn.
    camera->Transform().position = {2000, 0};
    EXPECT_EQ(DrawFrame().BoxOfAllBut(BLACK), Box{});
}

TEST_F(TextDrawingTest, MissingFontFallsBackToTheBuiltInFontOncePerPathAndSize) {
    const Picture builtIn = DrawAlone(AddText("Missing font", {100, 50}, 300));
    const std::string missing = (PictureFolder() / "no-such-font.ttf").string();
    LogCapture log;
    const auto text = AddText("Missing font", {100, 50}, 300, Alignment::left, missing);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(DrawAlone(text), builtIn);
    }
    EXPECT_EQ(log.Count("Cannot find font: '" + missing + "'..."), 1);
    EXPECT_EQ(log.Count("Loading default font with size: 20"), 1);

    text->Size(22);
    DrawAlone(text);
    EXPECT_EQ(log.Count("Cannot find font: '" + missing + "'..."), 2);
}

TEST_F(TextDrawingTest, FontFileThatOpensIsUsedAndLoggedOnce) {
    const Picture builtIn = DrawAlone(AddText("Font file", {100, 50}, 300));
    LogCapture log;
    const auto text = AddText("Font file", {100, 50}, 300, Alignment::left, SYSTEM_FONT, 21);
    EXPECT_NE(DrawAlone(text), builtIn);
    DrawAlone(text);
    EXPECT_EQ(log.Count(std::string("Loading font: ") + SYSTEM_FONT + " with size: 21"), 1);
}

TEST_F(TextDrawingTest, EmptyContentLoadsNoFontAndDrawsNothing) {
    LogCapture log;
    auto text = std::make_shared<Text>("text", "UI", 4, 200, 30);
    text->Transform().position = {100, 50};
    EXPECT_EQ(DrawAlone(text), DrawAlone(text));
    EXPECT_EQ(DrawAlone(text).BoxOfAllBut(BLACK), Box{});
    EXPECT_EQ(log.Count("font"), 0);
}

TEST_F(TextDrawingTest, ShortConstructorDrawsAtSizeTenInTheBuiltInFontOnceItHasContent) {
    auto text = std::make_shared<Text>("text", "UI", 4, 200, 30);
    text->Transform().position = {100, 50};
    text->Content("Short");
    text->TextColor(quorl::Color::_white);
    LogCapture log;
    const Picture frame = DrawAlone(text);
    EXPECT_FALSE(frame.BoxOfAllBut(BLACK).Empty());
    EXPECT_EQ(log.Count("Cannot find font: ''..."), 1);
    EXPECT_EQ(log.Count("Loading default font with size: 10"), 1);
}

// A text whose setting changes draws what a new text with the new setting draws.
struct ChangeCase {
    const char* what;
    std::function<void(Text&)> change;
};

class TextChangeTest : public TextDrawingTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(TextChangeTest, ChangesShowAtTheNextFrame) {
    const auto text = AddText("Level one of five", {100, 50}, 400, Alignment::center);
    const Picture before = DrawAlone(text);
    GetParam().change(*text);
    const Picture after = DrawAlone(text);

    auto fresh = std::make_shared<Text>("fresh", "UI", 4, text->Width(), 30, text->Content(), text->Font(),
                                        text->Size(), text->TextAlignment(), text->TextColor());
    fresh->Transform().position = text->Transform().position;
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

TEST_F(TextDrawingTest, WidthWrapsLongContentIntoLines) {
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
    EXPECT_EQ(DrawFrame(), before);
}

TEST_F(TextDrawingTest, FontStyleIsHandedToTheFontLibrary) {
    const Picture normal = DrawAlone(AddText("Style", {100, 50}, 200));
    auto boldItalic = std::make_shared<Text>("text", "UI", 4, 200, 30, "Style", "", 20, Alignment::left,
                                             quorl::Color::_white, static_cast<quorl::FontStyle>(3));
    boldItalic->Transform().position = {100, 50};
    const Picture styled = DrawAlone(boldItalic);
    EXPECT_GT(styled.BoxOfAllBut(BLACK).Width(), normal.BoxOfAllBut(BLACK).Width());
    // The style is set on the shared font before each use, so plain text stays plain.
    EXPECT_EQ(DrawAlone(AddText("Style", {100, 50}, 200)), normal);
}

TEST_F(TextDrawingTest, TextsComeAfterTheSpritesOfTheirLayerAndBeforeHigherLayers) {
    const auto text = AddText("Layered", {100, 50}, 200);
    const Box ink = DrawFrame().BoxOfAllBut(BLACK);
    // A red block behind the text on its own layer, whatever its order.
    AddSprite(WritePicture("text-under", 200, 60, RED), {150, 60}, 4, 1000);
    const Picture over = DrawFrame();
    EXPECT_NE(over.At(ink.left + ink.Width() / 2, ink.top + ink.Height() / 2), RED);
    EXPECT_FALSE(over.BoxOf(RED).Empty());
    // A higher layer hides it.
    AddSprite(WritePicture("text-over", 200, 60, BLUE), {150, 60}, 5, -1000);
    EXPECT_EQ(DrawFrame().BoxWhere([](std::uint32_t p) { return p != BLUE && p != BLACK && p != RED; }), Box{});
}

TEST_F(TextDrawingTest, OnlyTheTextsOwnFlagCounts) {
    const auto text = AddText("Flags", {100, 50}, 200);
    auto parent = std::make_shared<quorl::GameObject>("parent", "UI", 0);
    parent->Active(false);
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
    EXPECT_GE(ink.left, left);
    EXPECT_LT(ink.right, left + width);
    EXPECT_GE(ink.top, top);
    EXPECT_LT(ink.bottom, top + height);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 640, 3);
}

TEST_F(TextDrawingTest, FpsTextShowsAtTheTopRightWhileSwitchedOn) {
    scene->Contents().clear();
    Engine().ToggleFps();
    const Box ink = DrawFrame().BoxOfAllBut(BLACK);
    Engine().ToggleFps();
    ASSERT_FALSE(ink.Empty());
    // Centred on (1250, 5) would cut it at the top and the right: it is kept inside the window.
    EXPECT_GE(ink.top, 0);
    EXPECT_GT(ink.top, 0) << "the first row holds no ink, so nothing was cut at the top";
    EXPECT_LT(ink.right, 1279) << "nothing was cut at the right";
    EXPECT_GT(ink.left, 1150);
    EXPECT_LT(ink.bottom, 25);
    EXPECT_EQ(DrawFrame().BoxOfAllBut(BLACK), Box{});
}

} // namespace
