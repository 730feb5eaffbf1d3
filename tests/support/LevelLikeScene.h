#pragma once

#include "GameManager.h"
#include "events/Events.h"
#include "levelgen/Room.h"
#include "ui/HUD.h"
#include "ui/Minimap.h"

#include "quorl/Camera.h"
#include "quorl/Color.h"
#include "quorl/Engine.h"
#include "quorl/EventBus.h"
#include "quorl/GameObject.h"
#include "quorl/Scene.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace testsupport {

// Stands in for the game's level scene where a test needs the HUD and the minimap shown as in
// play: it builds the HUD when pushed, shows the game manager's current room, and follows room
// changes and cleared rooms. Its list is [camera, room objects, minimap, HUD], as the game's.
class LevelLikeScene : public quorl::Scene {
public:
    LevelLikeScene() : minimap(GameManager::Instance()->LevelData()) {}

    void OnCreate() override {
        hud.CreateHUD();
        camera = std::make_shared<quorl::Camera>("camera", 1, quorl::Color::_black, 1280, 720);
        ShowRoom(GameManager::Instance()->LevelData().currentRoom);
    }

    void OnActivate() override {
        quorl::Scene::OnActivate();
        auto& bus = *quorl::Engine::Instance().EventBus();
        clearedId =
            bus.Register<events::RoomClearedEvent>([this](const events::RoomClearedEvent&) { UpdateMinimap(); });
        roomId =
            bus.Register<events::GoToRoomEvent>([this](const events::GoToRoomEvent& event) { ShowRoom(event.room); });
    }

    void OnDeactivate() override {
        auto& bus = *quorl::Engine::Instance().EventBus();
        bus.Unregister(clearedId);
        bus.Unregister(roomId);
        quorl::Scene::OnDeactivate();
    }

    void ShowRoom(const std::shared_ptr<levelgen::Room>& room) {
        if (!room) {
            return;
        }
        GameManager::Instance()->LevelData().currentRoom = room;
        room->visited = true;
        Contents().clear();
        Contents().push_back(camera);
        Contents().insert(Contents().end(), room->gameObjects.begin(), room->gameObjects.end());
        UpdateMinimap();
        Contents().insert(Contents().end(), hud.Contents().begin(), hud.Contents().end());
    }

    void UpdateMinimap() {
        for (const auto& object : minimap.Contents()) {
            const auto found = std::find(Contents().begin(), Contents().end(), object);
            if (found != Contents().end()) {
                Contents().erase(found);
            }
        }
        minimap.Update();
        Contents().insert(Contents().end(), minimap.Contents().begin(), minimap.Contents().end());
    }

    HUD hud;
    Minimap minimap;
    std::shared_ptr<quorl::Camera> camera;

private:
    std::uint32_t clearedId = 0;
    std::uint32_t roomId = 0;
};

} // namespace testsupport
