#pragma once

#include "EngineFixture.h"
#include "InputEvents.h"
#include "PhysicsFixture.h"
#include "Recorders.h"

#include "GameManager.h"
#include "levelgen/LevelData.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/Room.h"
#include "levelgen/RoomPopulator.h"
#include "persistence/SaveData.h"
#include "scenes/LevelScene.h"
#include "scripts/CharacterStatsComponent.h"
#include "utils/RandomHelper.h"

#include "quorl/BehaviourScript.h"
#include "quorl/CircleCollider.h"
#include "quorl/Component.h"
#include "quorl/Engine.h"
#include "quorl/GameObject.h"
#include "quorl/Input.h"
#include "quorl/InputHandler.h"
#include "quorl/PhysicsManager.h"
#include "quorl/Point.h"
#include "quorl/RigidBody.h"
#include "quorl/Scene.h"
#include "quorl/Time.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Runs the test's code in its object's update, where the game's scripts run theirs.
class UpdateHook : public quorl::BehaviourScript {
public:
    explicit UpdateHook(std::function<void()> onUpdate) : onUpdate(std::move(onUpdate)) {}
    void OnUpdate() override {
        if (onUpdate) {
            const std::function<void()> keep = onUpdate; // it may replace itself
            keep();
        }
    }
    std::function<void()> onUpdate;
};

// The world every game test starts from: the engine with an empty scene stack and an empty
// physics world, both random sources fixed, no run (no player, no floor), no queued window events.
// Tests build what they need on it with the helpers below and drive it frame by frame.
class GameFixture : public EngineFixture {
protected:
    static constexpr unsigned DEFAULT_SEED = 20261219;
    static constexpr double FRAME = 1.0 / 144.0;
    // A frame length that is a binary fraction: timers add up exactly, half a second is 32 frames.
    static constexpr double EXACT_FRAME = 1.0 / 64.0;

    void SetUp() override {
        EngineFixture::SetUp();
        DropPendingEvents();
        ReleaseHeldKeys();
        ClearWorld();
        Seed(DEFAULT_SEED);
        GameManager::Instance()->ReleaseRun();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        DropPendingEvents();
        ReleaseHeldKeys();
        ClearWorld();
        GameManager::Instance()->ReleaseRun();
    }

    // Between the cases of a table: the world as the next test would find it, with the test's own
    // fixture set up again.
    void StartAfresh() {
        TearDown();
        SetUp();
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

    // A generated floor filled with its rooms' objects as a level scene fills it, made the game's
    // current floor. The theme follows the floor number as in play.
    static levelgen::LevelData MakePopulatedFloor(int seed, int difficulty = 1) {
        levelgen::LevelGenerator generator(5, difficulty, seed);
        levelgen::LevelData floor = generator.Generate();
        const LogDiscard quiet;
        levelgen::RoomPopulator(floor).PopulateRooms();
        GameManager::Instance()->LevelData(floor);
        return floor;
    }

    // The game's player, made by the game with the starting weapon and then given these stats (as a
    // continued run does), in no scene.
    static std::shared_ptr<quorl::GameObject> MakePlayer(double hp = 5.0, double attackDamage = 1.0,
                                                         double movementSpeed = 1.0, double attackSpeed = 1.0) {
        GameManager::Instance()->CreatePlayer("Rusty knife");
        auto player = GameManager::Instance()->Player();
        const auto stats = player->GetComponent<CharacterStatsComponent>();
        stats->hp = hp;
        stats->attackDamage = attackDamage;
        stats->movementSpeed = movementSpeed;
        stats->attackSpeed = attackSpeed;
        return player;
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

    // A room of the current floor with its root object (tag "Room") at the window's centre, in the
    // room's own list; not shown.
    static std::shared_ptr<levelgen::Room> MakeRoom(levelgen::RoomType type = levelgen::RoomType::Normal) {
        levelgen::LevelData& floor = GameManager::Instance()->LevelData();
        auto room = std::make_shared<levelgen::Room>(
            levelgen::Room{static_cast<int>(floor.rooms.size()), 0, type, false, false});
        room->roomObject = quorl::GameObject::Create<quorl::GameObject>("Room", "Room", 0);
        room->roomObject->Transform().position = ROOM_CENTRE;
        room->gameObjects.push_back(room->roomObject);
        floor.rooms.push_back(room);
        return room;
    }
    // Shows the room as the level scene does when the player walks in: the scene on top (a test
    // scene is pushed when there is none) holds exactly the room's objects, the room is current and
    // visited, and the physics world is rebuilt. No script hears of it.
    static void EnterRoom(const std::shared_ptr<levelgen::Room>& room) {
        if (!Engine().PeekScene()) {
            Engine().PushScene(std::make_shared<quorl::Scene>());
        }
        Engine().PeekScene()->Contents() = room->gameObjects;
        GameManager::Instance()->LevelData().currentRoom = room;
        room->visited = true;
        Physics().ResetWorld();
    }
    static std::shared_ptr<levelgen::Room> ShowRoom(levelgen::RoomType type = levelgen::RoomType::Normal) {
        auto room = MakeRoom(type);
        EnterRoom(room);
        return room;
    }

    // Puts an object into a room as the room populator does: a child of the root object at
    // `position` relative to it and in the room's list; also in the scene when the room is shown.
    template <typename T>
    static std::shared_ptr<T> PlaceInRoom(std::shared_ptr<T> object, quorl::Point position,
                                          std::shared_ptr<levelgen::Room> room = nullptr) {
        const auto current = GameManager::Instance()->LevelData().currentRoom;
        if (!room) {
            room = current;
        }
        object->Transform().position = position;
        if (room) {
            quorl::GameObject::AddChild(room->roomObject, object);
            room->gameObjects.push_back(object);
        }
        if (const auto top = Engine().PeekScene(); top && room == current) {
            top->Contents().push_back(object);
        }
        return object;
    }
    static std::shared_ptr<quorl::GameObject> SpawnInRoom(
        const std::string& name, const std::string& tag, quorl::Point position,
        const std::vector<std::shared_ptr<quorl::Component>>& components) {
        return PlaceInRoom(quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(components, name, tag, 3),
                           position);
    }

    // An object first in the scene on top whose update runs `onUpdate`, before every other
    // object's scripts in each frame.
    static std::shared_ptr<UpdateHook> HookFirst(std::function<void()> onUpdate) {
        auto hook = std::make_shared<UpdateHook>(std::move(onUpdate));
        auto object = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>({hook}, "Hook", "Untagged", 0);
        auto& contents = Engine().PeekScene()->Contents();
        contents.insert(contents.begin(), object);
        return hook;
    }

    // Tamblo as the game makes him, reduced to what the gameplay scripts touch: fresh stats, a damped
    // dynamic body, `scripts` and the feet circle (radius 8, 20 pixels below, giving feedback), placed
    // in the shown room.
    static std::shared_ptr<quorl::GameObject> SpawnPlayer(
        quorl::Point position, const std::vector<std::shared_ptr<quorl::Component>>& scripts = {}) {
        std::vector<std::shared_ptr<quorl::Component>> components{
            std::make_shared<CharacterStatsComponent>(5.0, 1.0, 1.0, 1.0, false),
            std::make_shared<quorl::RigidBody>(2.0, 1.0, quorl::BodyType::dynamicBody, 25.0f)};
        components.insert(components.end(), scripts.begin(), scripts.end());
        components.push_back(std::make_shared<quorl::CircleCollider>(8.0, false, 0.0, PLAYER_FEET_OFFSET, true));
        return SpawnInRoom("Tamblo", "Player", position, components);
    }
    static constexpr double PLAYER_FEET_OFFSET = 20.0;
    static constexpr quorl::Point ROOM_CENTRE{640.0, 360.0};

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

    // The game's own level scene pushed on top: a generated, populated floor, the player (made
    // when there is none), HUD, camera and minimap, the start room shown. No transition before it.
    std::shared_ptr<LevelScene> PushLevelScene(int level = 1) {
        auto scene = std::make_shared<LevelScene>(level);
        Engine().PushScene(scene);
        return scene;
    }
    // The same for a continued run.
    std::shared_ptr<LevelScene> PushLevelScene(const persistence::SaveData& save) {
        auto scene = std::make_shared<LevelScene>(std::make_unique<persistence::SaveData>(save));
        Engine().PushScene(scene);
        return scene;
    }
    // The same showing `floor` as it is (from MakeFloor, say: rooms laid out, not populated).
    std::shared_ptr<LevelScene> PushLevelScene(levelgen::LevelData floor) {
        auto scene = std::make_shared<LevelScene>(std::move(floor));
        Engine().PushScene(scene);
        return scene;
    }
    // A level scene's list holds the camera, the shown room's objects, then the minimap's and the
    // HUD's objects (the minimap's last once a cleared room has rebuilt it). These read those two
    // parts, each found by the name of its first object: the minimap's camera, the HUD's container.
    static std::vector<std::shared_ptr<quorl::GameObject>> MinimapPart(quorl::Scene& scene) {
        return ListPart(scene, "Minimap", "HUDContainer");
    }
    static std::vector<std::shared_ptr<quorl::GameObject>> HudPart(quorl::Scene& scene) {
        return ListPart(scene, "HUDContainer", "Minimap");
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
    // `clicks` counts it as the window system does: 2 for the second click of a double click.
    static void Click(quorl::Point position, int clicks = 1) {
        const MouseAt mouse(position);
        PressMouse(quorl::Input::MouseButton::LEFT, position, clicks);
        Frames(1);
        ReleaseMouse(quorl::Input::MouseButton::LEFT, position, clicks);
        Frames(1);
    }
    // Two clicks at `position`, as quick as a player's double click.
    static void DoubleClick(quorl::Point position) {
        Click(position);
        Click(position, 2);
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
    // (ShowRoom adds a room to the floor there is instead.)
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
    // The first top-level object of the scene on top with that name, active or not; null when none.
    static std::shared_ptr<quorl::GameObject> Named(const std::string& name) { return quorl::GameObject::Find(name); }
    static std::vector<std::shared_ptr<quorl::GameObject>> AllNamed(const std::string& name) {
        std::vector<std::shared_ptr<quorl::GameObject>> found;
        for (const auto& object : Engine().PeekScene()->Contents()) {
            if (object && object->Name() == name) {
                found.push_back(object);
            }
        }
        return found;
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

    // The scene's top-level objects from the first one named `first` up to the next one named
    // `next` or the list's end; empty without one named `first`.
    static std::vector<std::shared_ptr<quorl::GameObject>> ListPart(quorl::Scene& scene, const std::string& first,
                                                                    const std::string& next) {
        const auto& list = scene.Contents();
        const auto named = [](const std::string& name) {
            return [&name](const std::shared_ptr<quorl::GameObject>& object) {
                return object && object->Name() == name;
            };
        };
        const auto begin = std::find_if(list.begin(), list.end(), named(first));
        const auto end = begin == list.end() ? list.end() : std::find_if(std::next(begin), list.end(), named(next));
        return {begin, end};
    }

    // Bodies left by an earlier test would otherwise stay in the engine's one world.
    static void ClearWorld() {
        const LogDiscard quiet;
        Physics().ResetWorld();
        Physics().Update();
    }
};

} // namespace testsupport
