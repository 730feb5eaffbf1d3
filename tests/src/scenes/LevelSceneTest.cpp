/*
 * Pushes level scenes straight onto the engine, without menu or transition, and checks what a
 * floor holds and how it reacts to room changes and to enemies going away. The game manager's
 * level data describes the rooms, and the scene's contents list has to mirror the current one:
 * camera, room objects, minimap, HUD. ExpectShows checks that order after a change. Room changes
 * come by event or by a direct call, while the clearing of a room needs frames to run before it
 * can be seen.
 */
#include "GameFixture.h"
#include "LogCapture.h"

#include "events/Events.h"
#include "scenes/LevelScene.h"
#include "scripts/RoomState.h"
#include "ui/Theme.h"

#include "quorl/AudioSource.h"
#include "quorl/Camera.h"
#include "quorl/Collider.h"
#include "quorl/EventBus.h"
#include "quorl/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using levelgen::Room;

class LevelSceneTest : public testsupport::GameFixture {
protected:
    // The log is dropped just while the floor is built, so a test can still capture what comes
    // later.
    std::shared_ptr<LevelScene> PushLevel(int level = 1) {
        auto scene = std::make_shared<LevelScene>(level);
        const testsupport::LogDiscard quiet;
        Engine().PushScene(scene);
        return scene;
    }
    static levelgen::LevelData& Floor() { return GameManager::Instance()->LevelData(); }
    static std::shared_ptr<Room> SomeOrdinaryRoom() {
        // Gives the first normal room in the list, or null if the floor has none.
        for (const auto& room : Floor().rooms) {
            if (room->type == levelgen::RoomType::Normal) {
                return room;
            }
        }
        return nullptr;
    }
    static int Count(const std::vector<std::shared_ptr<quorl::GameObject>>& list,
                     const std::shared_ptr<quorl::GameObject>& object) {
        return static_cast<int>(std::count(list.begin(), list.end(), object));
    }
    // The scene's list as it must read after a room change.
    void ExpectShows(const LevelScene& scene, const std::shared_ptr<Room>& room) {
        auto& level = const_cast<LevelScene&>(scene);
        const auto& contents = level.Contents();
        ASSERT_FALSE(contents.empty());
        EXPECT_NE(std::dynamic_pointer_cast<quorl::Camera>(contents.front()), nullptr);
        ASSERT_GE(contents.size(), room->gameObjects.size() + 1);
        for (std::size_t i = 0; i < room->gameObjects.size(); ++i) {
            EXPECT_EQ(contents[i + 1], room->gameObjects[i]) << i;
        }
        const auto player = GameManager::Instance()->Player();
        // The player stands near the end of the room's list, with places behind him for just his
        // children. With 10 objects and one child he is at 10 - 1 - 1 = 8, which leaves index 9
        // for the child.
        const std::size_t playerAt = room->gameObjects.size() - 1 - player->Children().size();
        EXPECT_EQ(room->gameObjects[playerAt], player);
        // The minimap (its camera first), then the HUD, close the list.
        const std::size_t after = room->gameObjects.size() + 1;
        // The camera takes index 0 and the room objects follow, so 10 of them fill 1 to 10 and the
        // minimap has to start at 11.
        ASSERT_GT(contents.size(), after);
        EXPECT_EQ(contents[after]->Name(), "Minimap");
        EXPECT_NE(contents.back()->Tag(), "Minimap");
        EXPECT_EQ(Count(contents, player), 1);
    }
};

TEST_F(LevelSceneTest, CreationShowsTheStartRoomWithPlayerMinimapAndHud) {
    const auto scene = PushLevel();
    ASSERT_EQ(Floor().currentRoom, Floor().startRoom);
    EXPECT_EQ(Floor().difficulty, 1);
    ExpectShows(*scene, Floor().startRoom);
    const auto player = GameManager::Instance()->Player();
    EXPECT_EQ(player->Parent().lock(), Floor().startRoom->roomObject);
    EXPECT_EQ(player->Transform().position.x, 0.0);
}

TEST_F(LevelSceneTest, FloorSeedLaysOutTheSameFloorAsTheGeneratorWithThatSeed) {
    for (const int seed : {7, 20261219}) {
        SCOPED_TRACE(seed);
        // The expected floor is made with the same seed and floor number that the scene gets, so
        // the two layouts have to agree room by room.
        const auto expected = MakeFloor(seed, 2);
        auto scene = std::make_shared<LevelScene>(2, seed);
        {
            const testsupport::LogDiscard quiet;
            Engine().PushScene(scene);
        }
        EXPECT_EQ(Floor().seed, expected.seed);
        // Has to hold before the loop, which uses one index for both lists.
        ASSERT_EQ(Floor().rooms.size(), expected.rooms.size());
        for (std::size_t i = 0; i < expected.rooms.size(); ++i) {
            EXPECT_EQ(Floor().rooms[i]->x, expected.rooms[i]->x) << i;
            EXPECT_EQ(Floor().rooms[i]->y, expected.rooms[i]->y) << i;
            EXPECT_EQ(Floor().rooms[i]->type, expected.rooms[i]->type) << i;
        }
        // Empties the stack, so the scene for the next seed does not lie on top of this one.
        Engine().PopScene();
    }
}

TEST_F(LevelSceneTest, RoomChangeMovesThePlayerOnceAndShowsTheNewRoom) {
    const auto scene = PushLevel();
    const auto player = GameManager::Instance()->Player();
    const auto start = Floor().startRoom;
    const auto next = SomeOrdinaryRoom();
    ASSERT_NE(next, nullptr);
    const testsupport::LogCapture log;
    // Goes through the event bus and not the scene's own method, so this also shows that the scene
    // listens for the event.
    quorl::Engine::Instance().EventBus()->Dispatch(events::GoToRoomEvent{next, {0, 217.6}});
    EXPECT_EQ(log.Count("Moving to room (" + std::to_string(next->x) + "," + std::to_string(next->y) + ")"), 1);
    EXPECT_EQ(Floor().currentRoom, next);
    EXPECT_TRUE(next->visited);
    EXPECT_EQ(Count(start->gameObjects, player), 0);
    // The player's child has to move with him; left behind, it would still be listed in the old
    // room.
    EXPECT_EQ(Count(start->gameObjects, player->Children().front()), 0);
    EXPECT_EQ(player->Parent().lock(), next->roomObject);
    EXPECT_EQ(player->Transform().position.y, 217.6);
    ExpectShows(*scene, next);

    // The same room again: the player is taken out and put back once.
    scene->GoToRoom(next, {5, 5});
    // Here the room he leaves is the room he enters; if he were not taken out first, he would be
    // listed twice.
    EXPECT_EQ(Count(next->gameObjects, player), 1);
    EXPECT_EQ(Count(scene->Contents(), player), 1);
    EXPECT_EQ(player->Transform().position.x, 5.0);
    ExpectShows(*scene, next);

    // A room change to nowhere changes nothing.
    const auto before = scene->Contents();
    scene->GoToRoom(nullptr, {0, 0});
    // The list was copied before the call, so this compares each entry and the order, not one list
    // with itself.
    EXPECT_EQ(scene->Contents(), before);
    EXPECT_EQ(Floor().currentRoom, next);
}

TEST_F(LevelSceneTest, BossRoomSwitchesToTheBossMusic) {
    const auto scene = PushLevel();
    // The scene keeps this camera across room changes, so the same pointer can be asked for its
    // music after each of them.
    const auto camera = std::dynamic_pointer_cast<quorl::Camera>(scene->Contents().front());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetComponent<quorl::AudioSource>()->AudioClip(), "assets/music/game.wav");
    scene->GoToRoom(Floor().bossRoom, {0, 208});
    // The boss music takes the place of the old source; a second one beside it would make the
    // count 2.
    EXPECT_EQ(camera->GetComponents<quorl::AudioSource>().size(), 1u);
    EXPECT_EQ(camera->GetComponent<quorl::AudioSource>()->AudioClip(), "assets/music/boss.wav");
    scene->GoToRoom(Floor().startRoom, {0, 0});
    // Leaving the boss room does not bring the old track back.
    EXPECT_EQ(camera->GetComponent<quorl::AudioSource>()->AudioClip(), "assets/music/boss.wav");
}

TEST_F(LevelSceneTest, StartRoomOpensSilentlyAndTheLastEnemyGoneOpensTheDoorsOnce) {
    const auto scene = PushLevel();
    int cleared = 0;
    const auto counting = [&cleared](const events::RoomClearedEvent&) { ++cleared; };
    auto& bus = *quorl::Engine::Instance().EventBus();
    bus.Register<events::RoomClearedEvent>(counting);
    {
        const testsupport::LogDiscard quiet;
        Frames(1);
    }
    // The start room has its doors open after the first frame, yet no cleared event may be sent
    // for it.
    EXPECT_EQ(cleared, 0);
    for (const auto& door : quorl::GameObject::FindGameObjectsWithTag("Door")) {
        EXPECT_EQ(door->GetComponent<quorl::Sprite>()->Texture(), ui::theme::ThemedSprite("room/door-all-open.png"));
    }

    const auto room = SomeOrdinaryRoom();
    scene->GoToRoom(room, {0, 0});
    {
        const testsupport::LogDiscard quiet;
        Frames(2);
    }
    EXPECT_FALSE(room->cleared);
    for (const auto& enemy : quorl::GameObject::FindGameObjectsWithTag("Enemy")) {
        // An enemy has to leave the room's own list as well as being destroyed. std::remove shifts
        // the kept objects forward and erase cuts off the rest, so the order that ExpectShows
        // describes is not disturbed.
        room->gameObjects.erase(std::remove(room->gameObjects.begin(), room->gameObjects.end(), enemy),
                                room->gameObjects.end());
        quorl::GameObject::Destroy(enemy);
    }
    {
        const testsupport::LogDiscard quiet;
        Frames(3);
    }
    EXPECT_TRUE(room->cleared);
    // Several frames have run since the last enemy went, and the event must still have come just
    // once.
    EXPECT_EQ(cleared, 1);
    for (const auto& door : quorl::GameObject::FindGameObjectsWithTag("Door")) {
        // A door to the boss room has its own open picture, so either texture will do.
        const std::string texture = door->GetComponent<quorl::Sprite>()->Texture();
        EXPECT_TRUE(texture == ui::theme::ThemedSprite("room/door-all-open.png") ||
                    texture == ui::theme::ThemedSprite("room/bossdoor-all-open.png"));
        EXPECT_TRUE(door->GetComponent<quorl::Collider>()->IsTrigger());
    }
}

TEST_F(LevelSceneTest, ARoomEmptiedBeforeItsFirstUpdateIsClearedAndLeadsOn) {
    const auto scene = PushLevel();
    {
        const testsupport::LogDiscard quiet;
        // The start room gets its first frame before the counter is registered, so the count
        // belongs to the later room.
        Frames(1);
    }
    int cleared = 0;
    quorl::Engine::Instance().EventBus()->Register<events::RoomClearedEvent>(
        [&cleared](const events::RoomClearedEvent&) { ++cleared; });
    const auto room = SomeOrdinaryRoom();
    scene->GoToRoom(room, {0, 0});
    // Gone in the same frame, as F2 on entering does it.
    for (const auto& enemy : quorl::GameObject::FindGameObjectsWithTag("Enemy")) {
        room->gameObjects.erase(std::remove(room->gameObjects.begin(), room->gameObjects.end(), enemy),
                                room->gameObjects.end());
        quorl::GameObject::Destroy(enemy);
    }
    {
        const testsupport::LogDiscard quiet;
        Frames(2);
    }
    EXPECT_TRUE(room->cleared) << "the doors lead on only from a cleared room";
    EXPECT_EQ(cleared, 1);
    for (const auto& door : quorl::GameObject::FindGameObjectsWithTag("Door")) {
        EXPECT_TRUE(door->GetComponent<quorl::Collider>()->IsTrigger());
    }
}

TEST_F(LevelSceneTest, FloorFromASaveGetsAFreshPlayerWithTheSavedWeaponAndStats) {
    // Puts an earlier player into the game, whose stats and weapon must not carry over to the
    // floor from the save.
    MakePlayer();
    // The values run floor, hp, movement speed, attack damage, attack speed, weapon. They all
    // differ, so two swapped fields would show in the checks below.
    auto save = std::make_unique<persistence::SaveData>(persistence::SaveData{4, 2.5, 1.3, 1.7, 1.1, "Katana"});
    const auto scene = std::make_shared<LevelScene>(std::move(save));
    EXPECT_EQ(scene->Level(), 4);
    {
        const testsupport::LogDiscard quiet;
        Engine().PushScene(scene);
    }
    const auto player = GameManager::Instance()->Player();
    const auto stats = player->GetComponent<CharacterStatsComponent>();
    EXPECT_DOUBLE_EQ(stats->hp, 2.5);
    EXPECT_DOUBLE_EQ(stats->movementSpeed, 1.3);
    EXPECT_DOUBLE_EQ(stats->attackDamage, 1.7);
    EXPECT_DOUBLE_EQ(stats->attackSpeed, 1.1);
    EXPECT_EQ(player->Children().front()->Name(), "Katana");
    EXPECT_EQ(Floor().difficulty, 4);
}

} // namespace
