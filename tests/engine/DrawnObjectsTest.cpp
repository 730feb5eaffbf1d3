/*
 * Builds sprites, texts, cameras and buttons and reads their state back, then checks how a button
 * runs its click handler. The first tests need no engine. The click tests set handlers and call
 * Click directly, noting what ran in a local vector or counter that the lambdas capture by
 * reference, so these locals must still exist when the click happens. The last test uses the
 * engine fixture because its handler pops a scene from the engine's stack.
 */
#include "EngineFixture.h"

#include "quorl/Button.h"
#include "quorl/Camera.h"
#include "quorl/Sprite.h"
#include "quorl/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quorl::Button;

TEST(SpriteTest, FirstConstructorIsBlackUncutAndSwitchedOn) {
    const quorl::Sprite sprite("assets/a.png", true, false, 7, 3);
    EXPECT_EQ(sprite.Texture(), "assets/a.png");
    EXPECT_TRUE(sprite.FlipX());
    EXPECT_FALSE(sprite.FlipY());
    EXPECT_EQ(sprite.SortingLayer(), 7);
    EXPECT_EQ(sprite.OrderInLayer(), 3);
    EXPECT_EQ(sprite.Color().R(), 0.0);
    EXPECT_EQ(sprite.Color().A(), 1.0);
    // Neither constructor takes a cutoff width, so -1.0 is the value that marks a sprite as uncut.
    EXPECT_EQ(sprite.CutoffWidth(), -1.0);
    EXPECT_TRUE(sprite.Active());
}

TEST(SpriteTest, SecondConstructorKeepsItsColour) {
    const quorl::Sprite sprite("b.png", quorl::Color::_orange, false, true, 0, -2);
    // The exact comparison with 0.6 holds only while the channel stays a double; a trip through
    // float would change the value.
    EXPECT_EQ(sprite.Color().G(), 0.6);
    EXPECT_TRUE(sprite.FlipY());
    EXPECT_EQ(sprite.OrderInLayer(), -2);
    EXPECT_EQ(sprite.CutoffWidth(), -1.0);
    EXPECT_TRUE(sprite.Active());
}

TEST(TextTest, ShortConstructorIsEmptyBlackLeftSizeTenInTheBuiltInFont) {
    const quorl::Text text("t", "UI", 4, 200, 30);
    EXPECT_EQ(text.Content(), "");
    EXPECT_EQ(text.Font(), "");
    EXPECT_EQ(text.Size(), 10);
    EXPECT_EQ(text.TextAlignment(), quorl::Alignment::left);
    EXPECT_EQ(text.TextColor().R(), 0.0);
    EXPECT_EQ(text.GetFontStyle(), quorl::FontStyle::normal);
    EXPECT_EQ(text.Width(), 200);
    EXPECT_EQ(text.Height(), 30);
    EXPECT_EQ(text.Tag(), "UI");
    EXPECT_EQ(text.Layer(), 4);
}

TEST(TextTest, LongConstructorKeepsEverySetting) {
    const quorl::Text text("t", "HUD", 4, 120, 20, "Level 3", "assets/font/x.ttf", 24, quorl::Alignment::right,
                           quorl::Color::_white, static_cast<quorl::FontStyle>(3));
    EXPECT_EQ(text.Content(), "Level 3");
    EXPECT_EQ(text.Font(), "assets/font/x.ttf");
    EXPECT_EQ(text.Size(), 24);
    EXPECT_EQ(text.TextAlignment(), quorl::Alignment::right);
    EXPECT_EQ(text.TextColor().B(), 1.0);
    EXPECT_EQ(static_cast<int>(text.GetFontStyle()), 3);
}

TEST(CameraTest, IsTaggedCameraAndHasNoRenderTargetAtFirst) {
    quorl::Camera camera("Main camera", 0, quorl::Color::_blue, 1280, 720);
    EXPECT_EQ(camera.Tag(), "camera");
    EXPECT_EQ(camera.Name(), "Main camera");
    EXPECT_EQ(camera.AspectWidth(), 1280);
    EXPECT_EQ(camera.AspectHeight(), 720);
    EXPECT_EQ(camera.BackgroundColor().B(), 1.0);
    EXPECT_FALSE(camera.Target());

    // Target reads without an argument and replaces the render target with one; passing null takes
    // it away again.
    camera.Target(std::make_shared<quorl::RenderTarget>(1010, 10));
    // ASSERT stops the test here on failure, because the next two lines dereference the target.
    ASSERT_TRUE(camera.Target());
    EXPECT_EQ(camera.Target()->x, 1010);
    EXPECT_EQ(camera.Target()->y, 10);
    camera.Target(nullptr);
    EXPECT_FALSE(camera.Target());
}

struct ClickCase {
    bool plain;
    bool withButton;
    std::vector<std::string> expected;
};

class ButtonClickTest : public ::testing::TestWithParam<ClickCase> {};

// With both handlers set, the click runs the plain one and skips the one that takes the button, so
// the {true, true} case expects just "plain".
TEST_P(ButtonClickTest, RunsThePlainHandlerFirstAndOnlyOne) {
    const ClickCase& c = GetParam();
    Button button("b", "Button", 4, 100, 40);
    std::vector<std::string> ran;
    if (c.plain) {
        // Naming the std::function type picks the OnClick overload explicitly.
        button.OnClick(std::function<void()>([&ran] { ran.push_back("plain"); }));
    }
    if (c.withButton) {
        button.OnClick(std::function<void(Button*)>([&ran, &button](Button* clicked) {
            EXPECT_EQ(clicked, &button);
            ran.push_back("with button");
        }));
    }
    button.Click();
    EXPECT_EQ(ran, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Handlers, ButtonClickTest,
                         ::testing::Values(ClickCase{false, false, {}}, ClickCase{true, false, {"plain"}},
                                           ClickCase{false, true, {"with button"}},
                                           ClickCase{true, true, {"plain"}}));

// The interactable flag does not stop Click itself, so a caller that must respect it has to ask
// Interactable first.
TEST(ButtonTest, NotInteractableStillClicksWhenCalledDirectly) {
    Button button("b", "Button", 4, 10, 10);
    EXPECT_TRUE(button.Interactable());
    button.Interactable(false);
    int clicks = 0;
    button.OnClick(std::function<void()>([&clicks] { ++clicks; }));
    button.Click();
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonTest, HandlerThatReplacesItselfRunsToItsEnd) {
    Button button("b", "Button", 4, 10, 10);
    std::vector<std::string> ran;
    // The captured string lives in the handler being replaced; reading it afterwards must be safe.
    const std::string label(64, 'x');
    // label is captured by value and so belongs to the handler that the next line replaces. Its 64
    // characters are too long for the usual small-string buffer, so they sit on the heap.
    button.OnClick(std::function<void(Button*)>([&ran, label](Button* self) {
        self->OnClick(std::function<void(Button*)>([&ran](Button*) { ran.push_back("second"); }));
        ran.push_back(label);
    }));
    button.Click();
    button.Click();
    EXPECT_EQ(ran, (std::vector<std::string>{std::string(64, 'x'), "second"}));
}

class ButtonSceneTest : public testsupport::EngineFixture {};

TEST_F(ButtonSceneTest, HandlerThatPopsTheSceneOwningItsButtonRunsToItsEnd) {
    auto scene = std::make_shared<quorl::Scene>();
    Engine().PushScene(scene);
    auto button = std::make_shared<Button>("b", "Button", 4, 10, 10);
    scene->Contents().push_back(button);
    std::weak_ptr<Button> watch = button;
    std::vector<std::string> ran;
    const std::string label(64, 'y');
    button->OnClick(std::function<void()>([&ran, label] {
        // The pop drops the stack's hold on the scene and with it the scene's hold on the button,
        // while this handler still has a line to run.
        quorl::Engine::Instance().PopScene();
        ran.push_back(label);
    }));
    // With both local references gone, the stack owns the scene and the scene owns the button.
    button.reset();
    scene.reset();

    // Like the input handler, the clicker holds the button only while it clicks.
    watch.lock()->Click();
    EXPECT_EQ(ran, std::vector<std::string>{std::string(64, 'y')});
    // The pointer from lock() ended with its statement, so a button still alive here would have a
    // forgotten owner.
    EXPECT_TRUE(watch.expired());
}

} // namespace
