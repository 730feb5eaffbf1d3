/*
 * Drives the GameManager singleton and checks what it leaves behind: the scene stack after a
 * return to the main menu, the player it builds, that player's picture after a change of theme,
 * and the floor once a boss is gone. The results depend on state set beforehand. The tests that
 * build a player make a current room first, because the weapon is put into it, and the theme test
 * picks its theme before the player is built.
 */
#include "GameFixture.h"

#include "scenes/MainMenuScene.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/PlayerTakeDamage.h"
#include "scripts/RoomState.h"
#include "scripts/UseGadget.h"
#include "ui/Theme.h"

#include "quorl/Animator.h"
#include "quorl/CircleCollider.h"
#include "quorl/RigidBody.h"
#include "quorl/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class GameManagerTest : public testsupport::GameFixture {};

TEST_F(GameManagerTest, PopToMainMenuFromAnyDepthLeavesOneNewMainMenu) {
    for (int depth = 1; depth <= 4; ++depth) {
        SCOPED_TRACE(depth);
        for (int i = 0; i < depth; ++i) {
            PushTestScene();
        }
        const testsupport::LogDiscard quiet;
        GameManager::Instance()->GetSceneManager().PopToMainMenu();
        ASSERT_EQ(Stack().size(), 1u);
        EXPECT_NE(TopAs<MainMenuScene>(), nullptr);
        // Takes the menu off again, so that the next depth starts from an empty stack and not one
        // scene higher.
        Engine().PopScene();
    }
}

TEST_F(GameManagerTest, PlayerIsBuiltInOrderWithItsWeaponAtItsSide) {
    MakeCurrentRoom();
    const testsupport::LogDiscard quiet;
    GameManager::Instance()->CreatePlayer("Sword");
    const auto player = GameManager::Instance()->Player();
    EXPECT_EQ(player->Name(), "Tamblo");
    EXPECT_EQ(player->Tag(), "Player");
    // The indices below are places in this list, so a component added or moved in CreatePlayer
    // shifts them.
    const auto components = player->GetComponents<quorl::Component>();
    ASSERT_EQ(components.size(), 12u);
    EXPECT_NE(std::dynamic_pointer_cast<CharacterStatsComponent>(components[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<quorl::Sprite>(components[1]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<quorl::RigidBody>(components[2]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<UseGadget>(components[4]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PlayerTakeDamage>(components[8]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<quorl::Animator>(components[9]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<quorl::CircleCollider>(components[10]), nullptr);
    ASSERT_EQ(player->Children().size(), 1u);
    const auto weapon = player->Children().front();
    EXPECT_EQ(weapon->Name(), "Sword");
    EXPECT_EQ(weapon->Transform().position.x, 18.0);
    EXPECT_EQ(weapon->Transform().position.y, 10.0);
    // The weapon is listed in the room exactly once, while the player stays out of the room's
    // list.
    const auto& room = GameManager::Instance()->LevelData().currentRoom->gameObjects;
    EXPECT_EQ(std::count(room.begin(), room.end(), weapon), 1);
    EXPECT_EQ(std::count(room.begin(), room.end(), player), 0);

    // This name yields no weapon of its own: the new player holds the rusty knife instead.
    GameManager::Instance()->CreatePlayer("Golden spoon");
    EXPECT_EQ(GameManager::Instance()->Player()->Children().front()->Name(), "Rusty knife");
}

TEST_F(GameManagerTest, PlayerKeepsThePicturesOfTheThemeItWasBuiltIn) {
    MakeCurrentRoom();
    const testsupport::LogDiscard quiet;
    auto& themes = GameManager::Instance()->GetThemeManager();
    themes.SetTheme("cavern");
    GameManager::Instance()->CreatePlayer("Rusty knife");
    // Copied and compared while "cavern" is still set, since ThemedSprite is asked again here and
    // the theme changes below.
    const std::string picture = GameManager::Instance()->Player()->GetComponent<quorl::Sprite>()->Texture();
    EXPECT_EQ(picture, ui::theme::ThemedSprite("tamblo/tamblo_idle_1.png"));
    themes.SetTheme("default");
    EXPECT_EQ(GameManager::Instance()->Player()->GetComponent<quorl::Sprite>()->Texture(), picture);
}

TEST_F(GameManagerTest, BossGoneWhileThePlayerIsDeadEndsNoFloor) {
    auto room = MakeCurrentRoom();
    const testsupport::LogDiscard quiet;
    GameManager::Instance()->CreatePlayer("Rusty knife");
    const auto player = GameManager::Instance()->Player();
    PlaceInRoom(player, {0, 0});
    const auto boss = SpawnInRoom("Morvek Dral", "Boss", {0, -64}, {});
    SpawnInRoom("Floor", "Room", {0, 0}, {std::make_shared<RoomState>()});
    Frames(1);
    // Death and the boss's removal both fall between two frames, so the next update finds the boss
    // gone and the player already dead.
    player->GetComponent<PlayerTakeDamage>()->PlayerDied();
    quorl::GameObject::Destroy(boss);
    const auto level = Engine().PeekScene();
    Frames(3);
    EXPECT_EQ(Engine().PeekScene(), level);
}

} // namespace
