/*
 * Checks how a touch costs the player hit points, and what his death sets off. Attackers are built
 * from a tag and a choice of stats components, and their collider is mostly handed straight to
 * OnTriggerStay2D, so no physics contact is needed. Frames run only to let game time pass or to
 * let the scenes react. Tests that loop over cases call StartAfresh after each one and build a new
 * player, so lost hit points and the wait after a hit do not carry over. The last three tests use
 * the pushed level scene instead of the hand-made room.
 */
#include "GameFixture.h"
#include "LogCapture.h"
#include "SavesFolder.h"

#include "scenes/GameOverScene.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/PickupWeapon.h"
#include "scripts/PlayerAttack.h"
#include "scripts/PlayerTakeDamage.h"
#include "scripts/WeaponStatsComponent.h"
#include "ui/Tags.h"

#include "quorl/Animator.h"
#include "quorl/BoxCollider.h"
#include "quorl/Camera.h"
#include "quorl/Collider.h"
#include "quorl/Renderer.h"
#include "quorl/Sprite.h"
#include "quorl/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PlayerTakeDamageTest : public testsupport::GameFixture {
protected:
    // A whole player in a shown room of a floor on top of a scene standing in for the level.
    std::shared_ptr<quorl::GameObject> Player() {
        auto room = MakeCurrentRoom();
        const testsupport::LogDiscard quiet;
        GameManager::Instance()->CreatePlayer("Rusty knife");
        auto player = GameManager::Instance()->Player();
        PlaceInRoom(player, {0, 0});
        PlaceInRoom(player->Children().front(), {18, 10});
        return player;
    }
    // The attacker lives as long as the test: a collider names its object only weakly.
    std::shared_ptr<quorl::Collider> Attacker(const std::string& tag,
                                              std::vector<std::shared_ptr<quorl::Component>> components) {
        auto collider = std::make_shared<quorl::BoxCollider>(10, 10, true);
        // The collider must be among the object's components, since the damage script gets only
        // the collider and has to reach tag and stats through it.
        components.push_back(collider);
        attackers.push_back(
            quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(components, "attacker", tag, 3));
        return collider;
    }
    static double Hp(const std::shared_ptr<quorl::GameObject>& player) {
        return player->GetComponent<CharacterStatsComponent>()->hp;
    }

    std::vector<std::shared_ptr<quorl::GameObject>> attackers;
};

// One kind of attacker: the two flags choose which stats components it carries, and contact is
// passed to the character stats to say whether its touch hurts.
struct AttackCase {
    const char* what;
    const char* tag;
    bool weapon;
    bool character;
    bool contact;
    double damage; // what the touch costs
};

TEST_F(PlayerTakeDamageTest, DamageByWhatTheAttackerCarriesAndItsTag) {
    // A weapon alone costs its 3.0 and a contact character alone its 0.5. Together they multiply,
    // 3.0 * 0.5 = 1.5, which leaves 3.5 of 5.0, while a harmless character cancels even the
    // weapon. The player's own attacks and movable things cost nothing, whatever they carry.
    const AttackCase cases[] = {
        {"weapon and contact character", "Enemy", true, true, true, 1.5},
        {"weapon and harmless character", "Enemy", true, true, false, 0.0},
        {"weapon only", "EnemyAttack", true, false, false, 3.0},
        {"contact character only", "Enemy", false, true, true, 0.5},
        {"harmless character only", "Enemy", false, true, false, 0.0},
        {"neither", "Enemy", false, false, false, 0.0},
        {"boss body", "Boss", false, true, true, 0.5},
        {"spike", "Neutral", true, false, false, 3.0},
        {"fireball", "EnemyProjectile", true, false, false, 3.0},
        {"own slash", "PlayerAttack", true, false, false, 0.0},
        {"own arrow", "PlayerProjectile", true, false, false, 0.0},
        {"crate", "Movable", false, true, true, 0.0},
    };
    for (const AttackCase& test : cases) {
        SCOPED_TRACE(test.what);
        const auto player = Player();
        std::vector<std::shared_ptr<quorl::Component>> components;
        if (test.character) {
            components.push_back(std::make_shared<CharacterStatsComponent>(1.0, 0.5, 1.0, 1.0, test.contact));
        }
        if (test.weapon) {
            components.push_back(std::make_shared<WeaponStatsComponent>(3.0, 1.0, 1.0));
        }
        const auto attacker = Attacker(test.tag, components);
        player->GetComponent<PlayerTakeDamage>()->OnTriggerStay2D(attacker);
        EXPECT_DOUBLE_EQ(Hp(player), 5.0 - test.damage);
        // Without a new start the wait after this hit could swallow the next case's touch.
        StartAfresh();
    }
}

TEST_F(PlayerTakeDamageTest, OneHitPerSecondOfGameTimeEvenForTwoContactsInOneStep) {
    const auto player = Player();
    const auto script = player->GetComponent<PlayerTakeDamage>();
    auto holder = std::make_shared<CharacterStatsComponent>(1.0, 1.0, 1.0, 1.0, true);
    const auto first = Attacker("Enemy", {holder});
    // A second attacker, to show that the wait belongs to the player and not to each enemy: both
    // touch at the same moment, yet only 1.0 is lost.
    const auto second = Attacker("Enemy", {std::make_shared<CharacterStatsComponent>(1.0, 1.0, 1.0, 1.0, true)});
    script->OnTriggerStay2D(first);
    script->OnTriggerStay2D(second);
    EXPECT_DOUBLE_EQ(Hp(player), 4.0);
    {
        const testsupport::LogDiscard quiet;
        FramesFor(0.9);
    }
    // This touch after 0.9 s is ignored and must not restart the wait. If it did, the touch 0.15 s
    // later would be ignored too, instead of counting at 1.05 s.
    script->OnTriggerStay2D(first);
    EXPECT_DOUBLE_EQ(Hp(player), 4.0);
    {
        const testsupport::LogDiscard quiet;
        FramesFor(0.15);
    }
    script->OnTriggerStay2D(first);
    EXPECT_DOUBLE_EQ(Hp(player), 3.0);
}

TEST_F(PlayerTakeDamageTest, DeathTurnsTheGhostShowsTheOverlayAndGameOverFollowsAfterFiveSecondsOfGameTime) {
    const testsupport::SavesFolder saves;
    for (const double scale : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(scale);
        // Two slots are filled and slot 0 is chosen, so that the death can be seen to delete the
        // run being played and leave the other.
        saves.Write(0, "2;5;1;1;1;Rusty knife;");
        saves.Write(1, "3;5;1;1;1;Rusty knife;");
        {
            const testsupport::LogDiscard quiet;
            saves.Choose(0);
        }
        const auto player = Player();
        // Less than the 3.0 of the hit, so the check for 0.0 below also shows that hit points stop
        // at zero and do not reach -1.
        player->GetComponent<CharacterStatsComponent>()->hp = 2.0;
        const auto script = player->GetComponent<PlayerTakeDamage>();
        {
            const testsupport::LogCapture log;
            script->OnTriggerStay2D(Attacker("EnemyAttack", {std::make_shared<WeaponStatsComponent>(3.0, 1, 1)}));
            EXPECT_EQ(log.Count("Deleted save in slot: 0"), 1);
        }
        EXPECT_FALSE(saves.Manager().HasSaveSlot(0)) << "a dead run cannot be continued";
        EXPECT_TRUE(saves.Manager().HasSaveSlot(1));
        EXPECT_DOUBLE_EQ(Hp(player), 0.0);
        EXPECT_TRUE(script->Dead());
        EXPECT_EQ(player->GetComponent<quorl::Animator>()->CurrentState(), "ghost");
        EXPECT_TRUE(player->GetComponent<quorl::Collider>()->IsTrigger());
        // The first child is the weapon: it stays attached to the dead player, but its sprite is
        // hidden.
        EXPECT_FALSE(player->Children().front()->GetComponent<quorl::Sprite>()->Active());
        EXPECT_EQ(player->GetComponent<PlayerAttack>(), nullptr);
        EXPECT_EQ(player->GetComponent<PickupWeapon>(), nullptr);
        EXPECT_NE(quorl::GameObject::Find("deathOverlay"), nullptr);
        const auto label = std::dynamic_pointer_cast<quorl::Text>(quorl::GameObject::Find("deathlabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Content(), "YOU DIED");
        EXPECT_EQ(label->Transform().position.x, 440.0);

        // No frame has run since the death, so the whole wait passes at this scale.
        quorl::Time::TimeScale(scale);
        const auto level = Engine().PeekScene();
        {
            const testsupport::LogDiscard quiet;
            // FramesFor counts unscaled seconds: five seconds of game time take 10, 5 or 2.5 of
            // them at scales 0.5, 1 and 2. The first stretch stops 0.05 short, with the level
            // still on top, and the next 0.1 carries it past the end.
            FramesFor(5.0 / scale - 0.05);
        }
        EXPECT_EQ(Engine().PeekScene(), level);
        {
            const testsupport::LogDiscard quiet;
            FramesFor(0.1);
        }
        EXPECT_NE(TopAs<GameOverScene>(), nullptr);
        // One scene means that game over took the level's place and was not laid on top of it.
        EXPECT_EQ(Stack().size(), 1u);
        // A fresh player with the starting weapon waits for the next run.
        EXPECT_NE(GameManager::Instance()->Player(), player);
        EXPECT_DOUBLE_EQ(Hp(GameManager::Instance()->Player()), 5.0);
        StartAfresh();
    }
}

TEST_F(PlayerTakeDamageTest, DeadPlayerTakesNoMoreHitsAndChildrenWithoutSpriteAreSkipped) {
    const auto player = Player();
    // Death hides the sprites of the player's children; this child has none and must not trip it.
    auto bare = quorl::GameObject::Create<quorl::GameObject>("bare", "Neutral", 3);
    quorl::GameObject::AddChild(player, bare);
    // The hit takes exactly what is left, so reaching zero already counts as death.
    player->GetComponent<CharacterStatsComponent>()->hp = 0.5;
    const auto script = player->GetComponent<PlayerTakeDamage>();
    const testsupport::LogDiscard quiet;
    script->OnTriggerStay2D(Attacker("Neutral", {std::make_shared<WeaponStatsComponent>(0.5, 1, 1)}));
    EXPECT_TRUE(script->Dead());
    // Longer than the one second between hits, but short of the five seconds before game over, so
    // that only being dead can stop the next hit.
    FramesFor(1.5);
    // Raised by hand, because at zero a further hit could not show.
    player->GetComponent<CharacterStatsComponent>()->hp = 3.0;
    script->OnTriggerStay2D(Attacker("Neutral", {std::make_shared<WeaponStatsComponent>(0.5, 1, 1)}));
    EXPECT_DOUBLE_EQ(Hp(player), 3.0);
}

// The ghost still walks; an open door of the room he died in must not take him, and the death
// screen with him, into the next room.
TEST_F(PlayerTakeDamageTest, TheGhostStaysInTheRoomHeDiedInWithTheDeathScreen) {
    {
        const testsupport::LogDiscard quiet;
        PushLevelScene();
    }
    const auto player = GameManager::Instance()->Player();
    const auto room = GameManager::Instance()->LevelData().currentRoom;
    // A precondition: behind closed doors he would stay in the room anyway and the test would
    // prove nothing.
    ASSERT_TRUE(room->cleared) << "the start room's doors are open";
    std::shared_ptr<quorl::GameObject> door;
    // Any door will do; the loop keeps the last one it finds.
    for (const auto& object : room->gameObjects) {
        if (object->Tag() == ui::tags::Door) {
            door = object;
        }
    }
    ASSERT_TRUE(door);
    {
        const testsupport::LogDiscard quiet;
        player->GetComponent<PlayerTakeDamage>()->OnTriggerStay2D(
            Attacker("EnemyAttack", {std::make_shared<WeaponStatsComponent>(9.0, 1, 1)}));
        // Doors are touched with the feet, so the body is shifted by the feet offset to bring them
        // onto the door's position.
        player->Transform().position = door->Transform().position - quorl::Point{0, PLAYER_FEET_OFFSET};
        Frames(5);
    }
    EXPECT_EQ(GameManager::Instance()->LevelData().currentRoom, room);
    // Exactly one entry each: a room change could have dropped these objects from the scene or
    // entered them again.
    EXPECT_EQ(SceneEntries(player), 1);
    EXPECT_EQ(SceneEntries(quorl::GameObject::Find("deathOverlay")), 1);
    EXPECT_EQ(SceneEntries(quorl::GameObject::Find("deathlabel")), 1);
}

// The minimap is drawn by a camera of its own after the level's, over the death overlay.
TEST_F(PlayerTakeDamageTest, TheMinimapGoesDarkWithTheRestOfTheScreen) {
    {
        const testsupport::LogDiscard quiet;
        PushLevelScene();
    }
    const auto minimap = std::dynamic_pointer_cast<quorl::Camera>(quorl::GameObject::Find("Minimap"));
    ASSERT_TRUE(minimap);
    // Checked before the death as well, so that the inactive state afterwards must come from it.
    ASSERT_TRUE(minimap->Active());
    const auto player = GameManager::Instance()->Player();
    {
        const testsupport::LogDiscard quiet;
        player->GetComponent<PlayerTakeDamage>()->OnTriggerStay2D(
            Attacker("EnemyAttack", {std::make_shared<WeaponStatsComponent>(9.0, 1, 1)}));
        Frames(1);
    }
    EXPECT_FALSE(minimap->Active());
    EXPECT_EQ(SceneEntries(minimap), 1) << "hidden, not taken away";
    EXPECT_TRUE(quorl::GameObject::Find("deathOverlay")->Active());
}

// The overlay darkens every pixel of the window by its own amount; blended the library's exact way
// it cost more than twice the rest of the frame under software drawing, and the last five seconds
// ran at less than half speed.
TEST_F(PlayerTakeDamageTest, TheDeathOverlayIsNotBlendedTheLibrarysSlowWay) {
    {
        const testsupport::LogDiscard quiet;
        PushLevelScene();
        // Calls the death directly, as no attacker matters here; the frame after it gets the
        // overlay drawn.
        GameManager::Instance()->Player()->GetComponent<PlayerTakeDamage>()->PlayerDied();
        Frames(1);
    }
    // The renderer adds up, per picture, the area it blended the exact way; for the overlay not a
    // single pixel may be counted.
    EXPECT_EQ(Engine().Renderer()->ExactlyBlendedArea("assets/menu/deathoverlay.png"), 0u);
}

} // namespace
