/*
 * Checks which scenes stay on the stack as a run moves on: to the next floor, into and out of
 * pause, from game over to a restart, and back to the main menu. StartRun clicks its way to floor
 * 1, and then the game manager or the scene manager is called directly, or a key or click is sent.
 * Kinds gives the whole stack by name, so a scene left behind underneath fails the test as surely
 * as a wrong one on top. StartRun pushes its own main menu, so a test that uses it again empties
 * the stack first.
 */
#include "GameFixture.h"
#include "LogCapture.h"
#include "SavesFolder.h"
#include "SceneKinds.h"
#include "SceneWaits.h"

#include "GameManager.h"
#include "SceneManager.h"
#include "scenes/GameOverScene.h"
#include "scenes/LevelCompleteScene.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelTransitionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PauseScene.h"
#include "scripts/CharacterStatsComponent.h"

#include "quorl/Scene.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::Kinds;
using testsupport::SceneKinds;

// Runs as the player starts them: main menu, save choice, a slot, the transition, the floor.
class LevelSequenceTest : public testsupport::GameFixture {
protected:
    static GameManager& Game() { return *GameManager::Instance(); }

    // Main menu, save choice and slot 0: the first floor's level scene on top.
    void StartRun() {
        Engine().PushScene(std::make_shared<MainMenuScene>());
        Click({400, 240});
        Click({245, 390});
        ASSERT_GE(testsupport::FramesUntilTop<LevelScene>(2.0), 0);
    }
    // The floor on top is won: the level scene gives way to the level-complete screen.
    static void WinFloor() {
        // Does by hand what winning does to the stack. The floor scene has to go before the new
        // screen comes, or it would stay underneath.
        Game().GetSceneManager().PopScene();
        Game().GetSceneManager().PushScene(std::make_shared<LevelCompleteScene>());
    }

    static int FloorOnTop() {
        // A result of 0 means that the top scene is neither a transition nor a level; the floors
        // played here start at 1.
        if (const auto transition = TopAs<LevelTransitionScene>()) {
            return transition->Level();
        }
        const auto level = TopAs<LevelScene>();
        return level ? level->Level() : 0;
    }

    testsupport::SavesFolder saves;
};

TEST_F(LevelSequenceTest, TheNextFloorReplacesTheFloorSceneWhereverItIsLeftFrom) {
    struct Case {
        const char* from;
        void (*prepare)();
    };
    // Lambdas without captures turn into plain function pointers, so they fit the same field as
    // WinFloor.
    const Case cases[] = {
        {"the level scene (F4)", [] {}},
        {"the pause screen", [] { Engine().PushScene(std::make_shared<PauseScene>()); }},
        {"the level-complete screen", WinFloor},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.from);
        StartRun();
        const auto player = Game().Player();
        ASSERT_TRUE(player);
        // A value set by hand marks the player, so that floor 2 can be seen to keep his stats.
        player->GetComponent<CharacterStatsComponent>()->attackDamage = 2.5;
        entry.prepare();
        // Made after the prepare step, so log lines from that step are not counted.
        testsupport::LogCapture capture;
        Game().CreateNextLevel();
        EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "transition 2"}));
        EXPECT_EQ(FloorOnTop(), 2);
        EXPECT_EQ(capture.Count("Going to floor: 2"), 1);
        ASSERT_GE(testsupport::FramesUntilTop<LevelScene>(2.0), 0);
        EXPECT_EQ(Game().Player(), player) << "the same player goes on";
        EXPECT_EQ(player->GetComponent<CharacterStatsComponent>()->attackDamage, 2.5);
        EXPECT_EQ(Game().LevelData().difficulty, 2);
        // Brings the stack down to one new main menu, and the pop below then leaves it empty for
        // the next StartRun.
        Game().GetSceneManager().PopToMainMenu();
        Engine().PopScene();
    }
}

TEST_F(LevelSequenceTest, WithoutAFloorToLeaveOrALivingPlayerTheNextFloorDoesNotCome) {
    Engine().PushScene(std::make_shared<MainMenuScene>());
    testsupport::LogCapture capture;
    Game().CreateNextLevel();
    EXPECT_EQ(Kinds(), (SceneKinds{"menu"}));

    Engine().PopScene();
    StartRun();
    Game().CreateNextLevel();
    EXPECT_EQ(FloorOnTop(), 2);
    Game().CreateNextLevel(); // during the transition: no floor is being played
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "transition 2"}));

    ASSERT_GE(testsupport::FramesUntilTop<LevelScene>(2.0), 0);
    Game().Player()->GetComponent<CharacterStatsComponent>()->hp = 0; // the death wait
    Game().CreateNextLevel();
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "floor 2"}));
    EXPECT_EQ(FloorOnTop(), 2);
    // CreateNextLevel was called four times in this test, and just one of the calls may have led
    // on.
    EXPECT_EQ(capture.Count("Going to floor"), 1);
}

TEST_F(LevelSequenceTest, RestartsAfterDeathsDoNotPileUpGameOverScreens) {
    StartRun();
    for (int death = 0; death < 3; ++death) {
        SCOPED_TRACE(death);
        Game().GetSceneManager().PopScene();
        Game().GetSceneManager().PushScene(std::make_shared<GameOverScene>());
        Click({640, 204});
        // A game-over screen left behind would show up here between the save choice and the
        // transition.
        EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "transition 1"}));
        EXPECT_EQ(FloorOnTop(), 1);
        // The old player is let go at the restart, and the next one is there once the level scene
        // is on top.
        EXPECT_FALSE(Game().Player()) << "a new run makes a new player";
        ASSERT_GE(testsupport::FramesUntilTop<LevelScene>(2.0), 0);
        EXPECT_TRUE(Game().Player());
    }
}

TEST_F(LevelSequenceTest, EscapePausesTheFloorAndContinuingBringsItsMusicBack) {
    StartRun();
    // An argument of -1 asks for the volume without changing it.
    const int floorVolume = Mix_VolumeMusic(-1);
    Tap(quorl::Input::KeyCode::ESCAPE);
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "floor 1", "pause"}));
    EXPECT_EQ(Mix_VolumeMusic(-1), 25) << "the pause track";
    // The key goes down once and is then repeated without a release. Just the first press may
    // count, as a repeat taken for a new press would open the pause screen again.
    Press(quorl::Input::KeyCode::ESCAPE);
    Frames(1);
    for (int repeat = 0; repeat < 4; ++repeat) { // held down: the keyboard repeats it
        testsupport::RepeatKey(quorl::Input::KeyCode::ESCAPE);
        Frames(1);
    }
    Release(quorl::Input::KeyCode::ESCAPE);
    Frames(1);
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "floor 1"}));
    EXPECT_EQ(Mix_VolumeMusic(-1), floorVolume);
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    Tap(quorl::Input::KeyCode::ESCAPE);
    Click({640, 236});
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "floor 1"}));
    EXPECT_EQ(Mix_VolumeMusic(-1), floorVolume);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(LevelSequenceTest, BackToTheMainMenuFromAnyDepthLeavesOneNewMainMenu) {
    class CountingScene : public quorl::Scene {
    public:
        // Runs when the scene is pushed and again when the scene above it is taken off, so the
        // count shows how often it was on top.
        void OnActivate() override { ++activations; }
        int activations = 0;
    };
    for (int depth = 1; depth <= 4; ++depth) {
        SCOPED_TRACE(depth);
        std::vector<std::shared_ptr<CountingScene>> scenes;
        for (int i = 0; i < depth; ++i) {
            // The vector shares ownership of the scenes, so their counts can still be read after
            // the stack has dropped them.
            scenes.push_back(std::make_shared<CountingScene>());
            Engine().PushScene(scenes.back());
        }
        Game().GetSceneManager().PopToMainMenu();
        EXPECT_EQ(Kinds(), (SceneKinds{"menu"}));
        // Leaves out the last scene pushed, which had nothing above it to be revealed from. At
        // depth 3, scenes 0 and 1 are each activated by the push and by the reveal, which makes 2;
        // at depth 1 there is nothing to check.
        for (std::size_t i = 0; i + 1 < scenes.size(); ++i) {
            EXPECT_EQ(scenes[i]->activations, 2) << "pushed, then revealed once on the way out";
        }
        // Takes off the new menu, so the next depth starts on an empty stack.
        Engine().PopScene();
    }
}

} // namespace
