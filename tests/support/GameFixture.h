#pragma once

#include "EngineFixture.h"
#include "InputEvents.h"
#include "PhysicsFixture.h"

#include "GameManager.h"
#include "levelgen/LevelData.h"
#include "levelgen/LevelGenerator.h"
#include "utils/RandomHelper.h"

#include "quorl/Component.h"
#include "quorl/Engine.h"
#include "quorl/GameObject.h"
#include "quorl/Input.h"
#include "quorl/InputHandler.h"
#include "quorl/PhysicsManager.h"
#include "quorl/Point.h"
#include "quorl/Scene.h"
#include "quorl/Time.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The world every game test starts from: the engine with an empty scene stack and an empty
// physics world, both random sources fixed, no floor, no queued window events. Tests build what
// they need on it with the helpers below and drive it frame by frame.
class GameFixture : public EngineFixture {
protected:
    static constexpr unsigned DEFAULT_SEED = 20261219;
    static constexpr double FRAME = 1.0 / 144.0;

    void SetUp() override {
        EngineFixture::SetUp();
        DropPendingEvents();
        ReleaseHeldKeys();
        ClearWorld();
        Seed(DEFAULT_SEED);
        GameManager::Instance()->LevelData(levelgen::LevelData{});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        DropPendingEvents();
        ReleaseHeldKeys();
        ClearWorld();
        GameManager::Instance()->LevelData(levelgen::LevelData{});
    }

    // Fixes the C library's rand and the game's RandomHelper alike.
    static void Seed(unsigned seed) {
        std::srand(seed);
        RandomHelper::Instance() = RandomHelper(seed);
    }

    // A generated floor on the 5 by 5 grid, made the game's current floor (rooms laid out, not
    // populated).
    static levelgen::LevelData MakeFloor(int seed, int difficulty = 1) {
        levelgen::LevelGenerator generator(5, difficulty, seed);
        levelgen::LevelData floor = generator.Generate();
        GameManager::Instance()->LevelData(floor);
        return floor;
    }

    // A plain scene pushed on top, for tests that only need somewhere to put objects.
    std::shared_ptr<quorl::Scene> PushTestScene() {
        auto scene = std::make_shared<quorl::Scene>();
        Engine().PushScene(scene);
        return scene;
    }

    // A top-level object of the scene on top.
    static std::shared_ptr<quorl::GameObject> Spawn(const std::string& name, const std::string& tag,
                                                    quorl::Point position,
                                                    const std::vector<std::shared_ptr<quorl::Component>>& components) {
        auto object = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(components, name, tag, 0);
        object->Transform().position = position;
        if (const auto top = Engine().PeekScene()) {
            top->Contents().push_back(object);
        }
        return object;
    }

    // `count` frames that each take `seconds` of wall time (at least the 1/144 s cap): the delta
    // time every script sees in them is exactly that, from the first frame on.
    static void Frames(int count, double seconds = FRAME) {
        for (int i = 0; i < count; ++i) {
            quorl::Time::DeltaTime(seconds < FRAME ? FRAME : seconds);
            Engine().StepFrame(seconds * 1000.0);
        }
    }
    // Frames until `seconds` of unscaled frame time have passed; returns how many ran.
    static int FramesFor(double seconds, double frameSeconds = FRAME) {
        int count = 0;
        for (double elapsed = 0.0; elapsed + 1e-9 < seconds; elapsed += frameSeconds) {
            Frames(1, frameSeconds);
            ++count;
        }
        return count;
    }

    // Key and mouse input reaches the engine at the next frame's input step.
    static void Press(quorl::Input::KeyCode key) { PressKey(key); }
    static void Release(quorl::Input::KeyCode key) { ReleaseKey(key); }
    // Pressed for one frame, released in the next.
    static void Tap(quorl::Input::KeyCode key) {
        PressKey(key);
        Frames(1);
        ReleaseKey(key);
        Frames(1);
    }
    // A left click at `position` in window pixels: pressed in one frame, released in the next.
    static void Click(quorl::Point position) {
        const MouseAt mouse(position);
        PressMouse(quorl::Input::MouseButton::LEFT);
        Frames(1);
        ReleaseMouse(quorl::Input::MouseButton::LEFT);
        Frames(1);
    }

    // The scene stack, bottom first.
    static std::vector<std::shared_ptr<quorl::Scene>> Stack() {
        const auto& scenes = Engine().Scenes();
        return {scenes.begin(), scenes.end()};
    }
    template <typename SceneType>
    static std::shared_ptr<SceneType> TopAs() {
        return std::dynamic_pointer_cast<SceneType>(Engine().PeekScene());
    }

    static quorl::PhysicsManager& Physics() { return *Engine().PhysicsManager(); }

    // A floor of one room, made the game's current room, shown in a test scene pushed on top. The
    // room's root object sits at the window's centre like every room's; SpawnInRoom fills it.
    std::shared_ptr<levelgen::Room> MakeCurrentRoom(bool cleared = false) {
        PushTestScene();
        auto room = std::make_shared<levelgen::Room>(levelgen::Room{2, 2, levelgen::RoomType::Normal, cleared, true});
        room->roomObject = quorl::GameObject::Create<quorl::GameObject>("Room", "Room", 0);
        room->roomObject->Transform().position = ROOM_CENTRE;
        levelgen::LevelData floor;
        floor.levelSize = 5;
        floor.difficulty = 1;
        floor.rooms = {room};
        floor.startRoom = room;
        floor.currentRoom = room;
        GameManager::Instance()->LevelData(floor);
        return room;
    }
    // An object of the current room, as spawners make them: a child of the room's root object at
    // `position` from the room's centre, in the room's list and in the scene on top.
    template <typename T>
    static std::shared_ptr<T> PlaceInRoom(std::shared_ptr<T> object, quorl::Point position) {
        const auto room = GameManager::Instance()->LevelData().currentRoom;
        object->Transform().position = position;
        quorl::GameObject::AddChild(room->roomObject, object);
        room->gameObjects.push_back(object);
        Engine().PeekScene()->Contents().push_back(object);
        return object;
    }
    static std::shared_ptr<quorl::GameObject> SpawnInRoom(const std::string& name, const std::string& tag,
                                                          quorl::Point position,
                                                          const std::vector<std::shared_ptr<quorl::Component>>& components) {
        return PlaceInRoom(quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(components, name, tag, 3),
                           position);
    }
    // How many entries of the object the current room's list and the top scene's list hold.
    static int RoomEntries(const std::shared_ptr<quorl::GameObject>& object) {
        const auto& objects = GameManager::Instance()->LevelData().currentRoom->gameObjects;
        return static_cast<int>(std::count(objects.begin(), objects.end(), object));
    }
    static int SceneEntries(const std::shared_ptr<quorl::GameObject>& object) {
        const auto& objects = Engine().PeekScene()->Contents();
        return static_cast<int>(std::count(objects.begin(), objects.end(), object));
    }

    static constexpr quorl::Point ROOM_CENTRE{640.0, 360.0};

private:
    // A key pressed by an earlier test whose release was never delivered would stay held.
    static void ReleaseHeldKeys() {
        const auto& input = Engine().InputHandler();
        for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
            const auto key = static_cast<quorl::Input::KeyCode>(code);
            if (input->GetKey(key)) {
                input->HandleKeyReleased(key);
            }
        }
    }
    // Bodies left by an earlier test would otherwise stay in the engine's one world.
    static void ClearWorld() {
        const LogDiscard quiet;
        Physics().ResetWorld();
        Physics().Update();
    }
};

} // namespace testsupport
