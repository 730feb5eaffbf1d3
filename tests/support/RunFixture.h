#pragma once

#include "GameFixture.h"
#include "SavesFolder.h"
#include "SceneWaits.h"

#include "GameManager.h"
#include "commands/GameBehaviour.h"
#include "levelgen/Room.h"
#include "scenes/LevelCompleteScene.h"
#include "scenes/LevelScene.h"
#include "scenes/MainMenuScene.h"
#include "ui/Tags.h"

#include "quorl/GameObject.h"
#include "quorl/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

// Whole runs of the game as a player makes them: the developer keys bound, the saves in a fresh
// folder, the main menu pushed; helpers go through rooms and floors the way the player does.
class RunFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        developerKeys = std::make_unique<GameBehaviour>();
        Engine().PushScene(std::make_shared<MainMenuScene>());
    }
    void TearDown() override {
        developerKeys.reset();
        GameFixture::TearDown();
    }

    static GameManager& Game() { return *GameManager::Instance(); }

    // Play and slot 0 on the main menu, then the transition: true once the first floor is on top.
    static bool StartRun() {
        Click({400, 240});
        Click({245, 390});
        return FramesUntilTop<LevelScene>(3.0) >= 0;
    }

    // Clears the current room with F2 and walks the player into the door to a neighbour that is not
    // the boss room (when the room has one): true once the neighbour is the current room.
    static bool WalkThroughADoor() {
        const std::shared_ptr<levelgen::Room> room = Game().LevelData().currentRoom;
        const auto player = Game().Player();
        if (!room || !player) {
            ADD_FAILURE() << "no current room or no player";
            return false;
        }
        Tap(quorl::Input::KeyCode::F2);
        for (int frame = 0; frame < 144 && !room->cleared; ++frame) {
            Frames(1);
        }
        const std::shared_ptr<quorl::GameObject> door = DoorToWalk(*room);
        if (!door || !room->cleared) {
            ADD_FAILURE() << "room (" << room->x << "," << room->y << ") " << (door ? "not cleared" : "has no door");
            return false;
        }
        // The feet (20 pixels below the middle) onto the door's spot; the door's trigger does the rest.
        player->ForcePositionTo(door->Transform().position - quorl::Point{0.0, PLAYER_FEET_OFFSET});
        for (int frame = 0; frame < 144; ++frame) {
            Frames(1);
            if (Game().LevelData().currentRoom != room) {
                return true;
            }
        }
        ADD_FAILURE() << "the player at " << door->Name() << " of room (" << room->x << "," << room->y
                      << ") never left it";
        return false;
    }

    // F4 on the floor: true once the next floor is on top.
    static bool SkipFloor() {
        const int floor = Game().LevelData().difficulty;
        Tap(quorl::Input::KeyCode::F4);
        return FramesUntilTop<LevelScene>(3.0) >= 0 && Game().LevelData().difficulty == floor + 1;
    }

    // F1 to the boss, F2 for its death, then "Next level" on the level-complete screen: true once
    // the next floor is on top.
    static bool WinFloor() {
        const int floor = Game().LevelData().difficulty;
        Tap(quorl::Input::KeyCode::F1);
        Tap(quorl::Input::KeyCode::F2);
        if (FramesUntilTop<LevelCompleteScene>(1.0) < 0) {
            return false;
        }
        Click({640, 282});
        return FramesUntilTop<LevelScene>(3.0) >= 0 && Game().LevelData().difficulty == floor + 1;
    }

private:
    static std::shared_ptr<quorl::GameObject> DoorToWalk(const levelgen::Room& room) {
        const std::shared_ptr<levelgen::Room> boss = Game().LevelData().bossRoom;
        struct Way {
            const char* door;
            std::weak_ptr<levelgen::Room> levelgen::Room::*neighbour;
        };
        static const Way ways[] = {{"Door_North", &levelgen::Room::north},
                                   {"Door_East", &levelgen::Room::east},
                                   {"Door_South", &levelgen::Room::south},
                                   {"Door_West", &levelgen::Room::west}};
        std::shared_ptr<quorl::GameObject> toBoss;
        for (const Way& way : ways) {
            const auto neighbour = (room.*way.neighbour).lock();
            if (!neighbour) {
                continue;
            }
            for (const auto& object : room.gameObjects) {
                if (object && object->Tag() == ui::tags::Door && object->Name() == way.door) {
                    if (neighbour != boss) {
                        return object;
                    }
                    toBoss = object;
                }
            }
        }
        return toBoss;
    }

    std::unique_ptr<GameBehaviour> developerKeys;
    SavesFolder saves;
};

} // namespace testsupport
