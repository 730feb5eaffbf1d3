/*
 * Drives the menu screens with simulated clicks and key presses and checks the engine's scene
 * stack and the mixer's music volume afterwards. Show pushes a screen and Is recognises the type
 * of the one on top; both have plain function signatures, so the case tables can store them as
 * function pointers. Many cases start from a small stack built for them and pop it again, because
 * the engine is a singleton shared by the passes of a loop. The later tests deal with timing:
 * double clicks, held keys and the frame in which a closed screen is released.
 */
#include "GameFixture.h"
#include "LogCapture.h"
#include "SavesFolder.h"

#include "scenes/ChooseSaveScene.h"
#include "scenes/CreditsScene.h"
#include "scenes/GameOverScene.h"
#include "scenes/HelpScene.h"
#include "scenes/LevelCompleteScene.h"
#include "scenes/LevelTransitionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PauseScene.h"

#include "quorl/AudioManager.h"
#include "quorl/Camera.h"
#include "quorl/GameObject.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Returns the base pointer, not SceneType, so that Show of different screens has one type and fits
// the same table column.
template <typename SceneType>
std::shared_ptr<quorl::Scene> Show() {
    auto scene = std::make_shared<SceneType>();
    quorl::Engine::Instance().PushScene(scene);
    return scene;
}

// The screens of the menus as a player clicks through them, with the saves in a folder of their own.
class MenuScreensTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Silence first, so that a volume read later comes from a screen the test has shown.
        Engine().AudioManager()->Stop();
    }

    // The volume of the track playing, on the mixer's 0..128 scale; -1 when none plays.
    static int MusicVolume() { return Mix_PlayingMusic() ? Mix_VolumeMusic(-1) : -1; }

    // Constructed with the fixture, before SetUp runs, and destroyed after TearDown, so the folder
    // is there for the whole test.
    testsupport::SavesFolder saves;
};

// A null scene gives false, so an empty stack fails a check rather than crashing it. A class
// derived from SceneType would count as a match too.
template <typename SceneType>
bool Is(const std::shared_ptr<quorl::Scene>& scene) {
    return std::dynamic_pointer_cast<SceneType>(scene) != nullptr;
}

TEST_F(MenuScreensTest, TheMainMenuClickTableIncludesItsEdgesAndNotItsGaps) {
    struct Case {
        quorl::Point click;
        bool opensSaveChoice;
    };
    // The Play button is centred on (400, 240) and reaches 126 pixels sideways and 31 up and down,
    // edges included: x = 274 and 526 hit while 273 and 527 miss, and y = 209 and 271 hit while
    // 208 and 272 miss.
    const Case cases[] = {
        {{400, 240}, true},  {{274, 240}, true},  {{526, 240}, true},  {{400, 209}, true},
        {{400, 271}, true},  {{273, 240}, false}, {{527, 240}, false}, {{400, 208}, false},
        {{400, 272}, false}, {{400, 283}, false}, {{640, 360}, false},
    };
    const auto menu = Show<MainMenuScene>();
    for (const Case& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.click.x << ", " << entry.click.y);
        Click(entry.click);
        EXPECT_EQ(Is<ChooseSaveScene>(Engine().PeekScene()), entry.opensSaveChoice);
        // Brings the menu back on top for the next click, whatever this one opened. After a miss
        // there is nothing to pop. The loop relies on the menu staying on the stack.
        while (Engine().PeekScene() != menu) {
            Engine().PopScene();
        }
    }
}

TEST_F(MenuScreensTest, PlayHelpCreditsAndBackWalkTheStackAndKeepTheMenuMusic) {
    const auto menu = Show<MainMenuScene>();
    // 0.1 of the mixer's 128 steps is 12.8, cut to 12.
    EXPECT_EQ(MusicVolume(), 12) << "the main-menu track at 0.1";
    struct Step {
        quorl::Point click;
        bool (*top)(const std::shared_ptr<quorl::Scene>&);
        std::size_t depth;
    };
    // The steps form one walk, each starting on the screen the one before it left on top, so their
    // order matters. Depth 2 means a screen lies over the menu, and depth 1 that its back button
    // has removed it again.
    const Step steps[] = {
        {{400, 315}, Is<HelpScene>, 2},    {{86, 55}, Is<MainMenuScene>, 1},     {{400, 390}, Is<CreditsScene>, 2},
        {{142, 80}, Is<MainMenuScene>, 1}, {{400, 240}, Is<ChooseSaveScene>, 2}, {{30, 30}, Is<MainMenuScene>, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.click.x << ", " << step.click.y);
        Click(step.click);
        EXPECT_TRUE(step.top(Engine().PeekScene()));
        EXPECT_EQ(Stack().size(), step.depth);
        EXPECT_EQ(Stack().front(), menu) << "the same main menu all along";
        EXPECT_EQ(MusicVolume(), 12);
    }
}

TEST_F(MenuScreensTest, AnyMouseButtonClicks) {
    Show<MainMenuScene>();
    const testsupport::MouseAt mouse({400, 315});
    testsupport::PressMouse(quorl::Input::MouseButton::RIGHT);
    Frames(1);
    testsupport::ReleaseMouse(quorl::Input::MouseButton::RIGHT);
    Frames(1);
    EXPECT_TRUE(Is<HelpScene>(Engine().PeekScene()));
}

TEST_F(MenuScreensTest, QuitEndsTheLoopInTheFrameOfTheClick) {
    Show<MainMenuScene>();
    const testsupport::MouseAt mouse({400, 465});
    testsupport::PressMouse(quorl::Input::MouseButton::LEFT);
    // Capturing starts after the press and before the step, so the message counted belongs to this
    // one frame.
    testsupport::LogCapture capture;
    // Stepped directly rather than through Frames, because the return value tells whether the loop
    // goes on.
    EXPECT_FALSE(Engine().StepFrame(1.0));
    EXPECT_EQ(capture.Count("Engine shutdown"), 1);
    testsupport::ReleaseMouse(quorl::Input::MouseButton::LEFT);
}

TEST_F(MenuScreensTest, EndScreenButtonsHitOnTheirAreasOnly) {
    struct Case {
        const char* screen;
        std::shared_ptr<quorl::Scene> (*show)();
        quorl::Point click;
        bool staysOnTop;
    };
    const auto pause = Show<PauseScene>;
    const auto gameOver = Show<GameOverScene>;
    const auto complete = Show<LevelCompleteScene>;
    // Continue spans x = 514 to 766 with both edges included, 126 pixels either side of 640, so
    // 513 is the first miss on the left. The gap rows click between two buttons, where the screen
    // must stay open.
    const Case cases[] = {
        {"pause gap", pause, {640, 283}, true},         {"pause continue left edge", pause, {514, 236}, false},
        {"pause continue right edge", pause, {766, 236}, false}, {"pause left of continue", pause, {513, 236}, true},
        {"game-over gap", gameOver, {640, 250}, true},   {"level-complete gap", complete, {640, 330}, true},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.screen);
        // Gives a closing screen something to reveal, as in a running game.
        PushTestScene();
        const auto screen = entry.show();
        Click(entry.click);
        EXPECT_EQ(Engine().PeekScene() == screen, entry.staysOnTop);
        while (Engine().PeekScene()) {
            Engine().PopScene();
        }
    }
}

TEST_F(MenuScreensTest, EachEndScreenStartsItsOwnTrack) {
    struct Case {
        std::shared_ptr<quorl::Scene> (*show)();
        int volume;
    };
    // The screens pile up without being popped, so every reading also shows that the new screen's
    // music has replaced that of the screen below it.
    const Case cases[] = {
        {Show<PauseScene>, 25},
        {Show<GameOverScene>, 25},
        {Show<LevelCompleteScene>, 6},
        {Show<MainMenuScene>, 12},
    };
    for (const Case& entry : cases) {
        entry.show();
        EXPECT_EQ(MusicVolume(), entry.volume);
    }
}

TEST_F(MenuScreensTest, MainMenuButtonsOfEveryEndScreenLeaveOnlyANewMainMenu) {
    struct Case {
        std::shared_ptr<quorl::Scene> (*show)();
        quorl::Point click;
    };
    const Case cases[] = {
        {Show<PauseScene>, {640, 330}},
        {Show<GameOverScene>,
         {640, 298}},
        {Show<LevelCompleteScene>,
         {640, 376}},
    };
    for (const Case& entry : cases) {
        // Builds a stack of four: old menu, save choice, test scene and end screen. Holding the
        // old menu here keeps its address in use, so the comparison below can't be fooled by a new
        // menu placed in the same memory.
        const auto oldMenu = Show<MainMenuScene>();
        Show<ChooseSaveScene>();
        PushTestScene();
        entry.show();
        // With the music stopped, the volume of 12 after the click can only come from a track that
        // was started again.
        Engine().AudioManager()->Stop();
        Click(entry.click);
        ASSERT_EQ(Stack().size(), 1u);
        EXPECT_TRUE(Is<MainMenuScene>(Stack().front()));
        EXPECT_NE(Stack().front(), oldMenu);
        EXPECT_EQ(MusicVolume(), 12) << "the main-menu track starts again";
        Engine().PopScene();
    }
}

// A double click on a button that opens a screen lands its second click on the opened screen,
// where a button of that screen overlaps the first. It must not act there; a deliberate click a
// moment later does, even one the window system still counts as a double click.
TEST_F(MenuScreensTest, TheSecondClickOfADoubleClickLeavesTheScreenItOpenedAlone) {
    constexpr Uint32 MOMENT_LATER_MS = 300;
    struct Case {
        const char* what;
        std::shared_ptr<quorl::Scene> (*show)();
        // The two button columns share a narrow band: the main menu's Play ends at x = 526 and
        // pause's Continue starts at 514, so x = 520 lies in both.
        quorl::Point click; // on a button of the first screen and one of the screen it opens
        bool (*opened)(const std::shared_ptr<quorl::Scene>&);
        bool (*later)(const std::shared_ptr<quorl::Scene>&);
    };
    const Case cases[] = {
        {"Play over slot 0", Show<MainMenuScene>, {400, 260}, Is<ChooseSaveScene>, Is<LevelTransitionScene>},
        {"pause's Main menu over Help", Show<PauseScene>, {520, 320}, Is<MainMenuScene>, Is<HelpScene>},
        {"pause's Main menu over Credits", Show<PauseScene>, {520, 360}, Is<MainMenuScene>, Is<CreditsScene>},
        {"game over's Main menu over Help", Show<GameOverScene>, {520, 300}, Is<MainMenuScene>, Is<HelpScene>},
        {"level complete's Main menu over Help", Show<LevelCompleteScene>, {520, 346}, Is<MainMenuScene>,
         Is<HelpScene>},
        {"level complete's Main menu over Credits", Show<LevelCompleteScene>, {520, 380}, Is<MainMenuScene>,
         Is<CreditsScene>},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        // A new manager forgets a slot chosen in an earlier pass, so the -1 below speaks for this
        // double click alone.
        saves.Manager() = persistence::SaveManager(saves.Path());
        entry.show();
        DoubleClick(entry.click);
        const auto opened = Engine().PeekScene();
        EXPECT_TRUE(entry.opened(opened));
        EXPECT_EQ(saves.Manager().CurrentSlot(), -1) << "no slot chosen";

        // A wait in real time; no frame is stepped and no game time passes meanwhile.
        SDL_Delay(MOMENT_LATER_MS);
        Click(entry.click, 2);
        EXPECT_TRUE(entry.later(Engine().PeekScene()));
        // Must hold before the index below, since size() - 2 would wrap around on a shorter stack.
        // The entry under the top shows that the later click opened its screen over the first one
        // instead of replacing it.
        ASSERT_GE(Stack().size(), 2u);
        EXPECT_EQ(Stack()[Stack().size() - 2], opened);
        while (Engine().PeekScene()) {
            Engine().PopScene();
        }
    }
}

// Two pause screens lie on top of each other, so a press that closed more than one, or a repeat
// that counted as a new press, would uncover the test scene too early. Only the second real press
// may reach it.
TEST_F(MenuScreensTest, EscapeClosesThePauseScreenOncePerPressAndAHeldKeyDoesNothing) {
    const auto below = PushTestScene();
    const auto first = Show<PauseScene>();
    const auto second = Show<PauseScene>();
    std::weak_ptr<quorl::Scene> closed = second;

    Press(quorl::Input::KeyCode::ESCAPE);
    Frames(1);
    EXPECT_EQ(Engine().PeekScene(), first) << "the newest screen closes; the revealed one hears nothing of this press";
    testsupport::RepeatKey(quorl::Input::KeyCode::ESCAPE);
    Frames(3);
    EXPECT_EQ(Engine().PeekScene(), first) << "held down";
    Release(quorl::Input::KeyCode::ESCAPE);
    Frames(1);
    EXPECT_EQ(Engine().PeekScene(), first);

    Press(quorl::Input::KeyCode::ESCAPE);
    Frames(1);
    Release(quorl::Input::KeyCode::ESCAPE);
    Frames(1);
    EXPECT_EQ(Engine().PeekScene(), below);
}

// A screen closes itself from inside its own input handling, so it has to outlive that call, and
// yet nothing may hold on to it once the frame is over.
TEST_F(MenuScreensTest, AScreenThatClosesItselfLivesUntilItsFrameEnds) {
    PushTestScene();
    // Kept weakly, so the test itself doesn't prolong the screen's life and expired() reports
    // whether another owner is left.
    std::weak_ptr<quorl::Scene> byClick = Show<PauseScene>();
    {
        const testsupport::MouseAt mouse({640, 236});
        testsupport::PressMouse(quorl::Input::MouseButton::LEFT);
        Frames(1);
        testsupport::ReleaseMouse(quorl::Input::MouseButton::LEFT);
    }
    EXPECT_TRUE(byClick.expired()) << "released with the frame";

    std::weak_ptr<quorl::Scene> byKey = Show<PauseScene>();
    Tap(quorl::Input::KeyCode::ESCAPE);
    EXPECT_TRUE(byKey.expired());
}

} // namespace
