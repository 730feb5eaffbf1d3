/*
 * Plays one long session through the real scenes: menu, save choice, transition, floor 1, pause,
 * boss, floor 2, death, restart and back to the menu. After the steps Kinds turns the scene stack
 * into readable names, so the test sees what lies under the top scene as well as the top itself.
 * The steps build on each other: the save written when the boss falls must be gone after the death
 * on floor 2, and the player kept from floor 1 tells a run that goes on from a new one.
 */
#include "GameFixture.h"
#include "LogCapture.h"
#include "SavesFolder.h"
#include "SceneWaits.h"

#include "GameManager.h"
#include "commands/GameBehaviour.h"
#include "persistence/UISaveSlot.h"
#include "scenes/ChooseSaveScene.h"
#include "scenes/GameOverScene.h"
#include "scenes/LevelCompleteScene.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelTransitionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PauseScene.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/PlayerTakeDamage.h"
#include "scripts/WeaponStatsComponent.h"
#include "ui/Tags.h"

#include "quorl/BoxCollider.h"
#include "quorl/GameObject.h"
#include "quorl/Input.h"
#include "quorl/Scene.h"
#include "quorl/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using quorl::Input::KeyCode;
using SceneKinds = std::vector<std::string>;

// The game as a player plays it: every step a click or a key on the real scenes.
class GameFlowTest : public testsupport::GameFixture {
protected:
    static GameManager& Game() { return *GameManager::Instance(); }

    // The frames of the waits (announcements, the ghost's) are long: nobody acts in them.
    static constexpr double WAIT_FRAME = 1.0 / 20.0;

    // The scene kinds on the stack, bottom first, with the floor of a transition or level scene.
    static SceneKinds Kinds() {
        SceneKinds kinds;
        for (const auto& scene : Stack()) {
            // On a reference to a polymorphic object typeid gives the real class, so a scene of an
            // unexpected kind appears in the list under its own type name and the comparison shows
            // which one it was.
            const quorl::Scene& held = *scene;
            if (const auto transition = std::dynamic_pointer_cast<LevelTransitionScene>(scene)) {
                kinds.push_back("transition " + std::to_string(transition->Level()));
            } else if (const auto level = std::dynamic_pointer_cast<LevelScene>(scene)) {
                kinds.push_back("floor " + std::to_string(level->Level()));
            } else {
                kinds.push_back(std::dynamic_pointer_cast<MainMenuScene>(scene)        ? "menu"
                                : std::dynamic_pointer_cast<ChooseSaveScene>(scene)    ? "saves"
                                : std::dynamic_pointer_cast<PauseScene>(scene)         ? "pause"
                                : std::dynamic_pointer_cast<GameOverScene>(scene)      ? "game over"
                                : std::dynamic_pointer_cast<LevelCompleteScene>(scene) ? "complete"
                                                                                       : typeid(held).name());
            }
        }
        return kinds;
    }

    // The lines slot 0 shows on the save choice on top.
    static std::vector<std::string> SlotZeroLines() {
        std::vector<std::string> lines;
        for (const auto& object : Engine().PeekScene()->Contents()) {
            const auto slot = std::dynamic_pointer_cast<persistence::UISaveSlot>(object);
            // The slots share one type, so the name has to pick out the right one.
            if (!slot || slot->Name() != "Save slot 0") {
                continue;
            }
            for (const auto& child : slot->Children()) {
                if (const auto text = std::dynamic_pointer_cast<quorl::Text>(child)) {
                    lines.push_back(text->Content());
                }
            }
        }
        return lines;
    }

    // Null once no object carries the boss tag, which is how the test sees that he is gone.
    static std::shared_ptr<quorl::GameObject> Boss() { return quorl::GameObject::FindWithTag(ui::tags::Boss); }

    // Holds the key down for that long.
    static void Hold(KeyCode key, double seconds) {
        // The extra frame after the release lets the game run once with the key up before the next
        // step.
        Press(key);
        FramesFor(seconds);
        Release(key);
        Frames(1);
    }

    // As at start-up: the developer keys are bound once the engine runs.
    void SetUp() override {
        GameFixture::SetUp();
        developerKeys.emplace();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the developer keys go before the base fixture takes down what
        // it set up.
        developerKeys.reset();
        GameFixture::TearDown();
    }

    testsupport::SavesFolder saves;
    // Optional, since members are built before SetUp runs and the keys have to wait for the base
    // fixture.
    std::optional<GameBehaviour> developerKeys;
    testsupport::LogDiscard quiet;
};

TEST_F(GameFlowTest, FromTheMainMenuThroughAFloorToTheNextAndDeathToARestart) {
    Engine().PushScene(std::make_shared<MainMenuScene>());
    EXPECT_EQ(Kinds(), (SceneKinds{"menu"}));

    Click({400, 240}); // Play
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves"}));
    EXPECT_EQ(SlotZeroLines(), (std::vector<std::string>{"New game"}));

    Click({245, 390}); // slot 0
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "transition 1"}));
    ASSERT_GE(testsupport::FramesUntilTop<LevelScene>(2.0, WAIT_FRAME), 0);
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "floor 1"}));
    // Theme and player are noted on floor 1 for the comparisons on floor 2 and after the restart.
    const std::string firstTheme = Game().GetThemeManager().CurrentTheme();
    const auto player = Game().Player();
    ASSERT_TRUE(player);

    Tap(KeyCode::ESCAPE);
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "floor 1", "pause"}));
    Click({640, 236}); // continue
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "floor 1"}));

    Tap(KeyCode::F1);
    // F1 leads straight to the boss room, so the test needs no walk through the floor.
    EXPECT_EQ(Game().LevelData().currentRoom, Game().LevelData().bossRoom);
    const auto boss = Boss();
    ASSERT_TRUE(boss);
    EXPECT_EQ(SceneEntries(boss), 1);

    // One blow left in him, standing just above Tamblo: an upward slash, once the knife is ready,
    // ends the floor.
    boss->GetComponent<CharacterStatsComponent>()->hp = 0.1;
    // The y axis points down, so -30 puts the boss above the player, where the upward slash goes.
    boss->Transform().position = player->Transform().position + quorl::Point{0, -30};
    Hold(KeyCode::UP, 1.5);
    EXPECT_FALSE(Boss());
    // The finished floor scene has left the stack; it does not lie under the new screen.
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "complete"}));
    const std::string saved = saves.Read(0);
    // The save already names the next floor. A search with rfind from position 0 can match just at
    // the very start, so the text has to begin with "2;".
    EXPECT_EQ(saved.rfind("2;", 0), 0u) << saved;
    EXPECT_NE(saved.find(";Rusty knife;"), std::string::npos) << saved;

    Click({640, 282}); // next floor
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "transition 2"}));
    ASSERT_GE(testsupport::FramesUntilTop<LevelScene>(2.0, WAIT_FRAME), 0);
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "floor 2"}));
    EXPECT_EQ(Game().Player(), player) << "the same Tamblo goes on";
    EXPECT_NE(Game().GetThemeManager().CurrentTheme(), firstTheme);

    // Something sharp where he stands.
    player->GetComponent<CharacterStatsComponent>()->hp = 1.0;
    SpawnInRoom("spikes", ui::tags::Neutral, player->Transform().position,
                {std::make_shared<WeaponStatsComponent>(3.0, 1.0, 1.0),
                 std::make_shared<quorl::BoxCollider>(80, 80, true)});
    // With hp at 1 the contact is enough to kill, and a few frames give the collision time to be
    // handled.
    Frames(3);
    ASSERT_TRUE(player->GetComponent<PlayerTakeDamage>()->Dead());
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "floor 2"})) << "the ghost waits first";
    // The slot is emptied with the death itself, while the game-over screen is still to come.
    EXPECT_FALSE(saves.Manager().HasSaveSlot(0));
    ASSERT_GE(testsupport::FramesUntilTop<GameOverScene>(6.0, WAIT_FRAME), 0);
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "game over"}));

    Click({640, 204}); // restart
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "transition 1"}));
    ASSERT_GE(testsupport::FramesUntilTop<LevelScene>(2.0, WAIT_FRAME), 0);
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves", "floor 1"}));
    // The test still holds the old player, so the new one cannot sit at the same address and the
    // comparison means what it says.
    EXPECT_NE(Game().Player(), player) << "a new run, a new Tamblo";

    Tap(KeyCode::ESCAPE);
    // Clicked on the pause screen over the floor, this clears the whole stack down to a single
    // menu.
    Click({640, 330}); // main menu
    EXPECT_EQ(Kinds(), (SceneKinds{"menu"}));
    Click({400, 240});
    EXPECT_EQ(Kinds(), (SceneKinds{"menu", "saves"}));
    EXPECT_EQ(SlotZeroLines(), (std::vector<std::string>{"New game"})) << "death took the floor-2 save";
}

} // namespace
