#include "scripts/CurrentRoom.h"

#include "GameManager.h"

#include "quorl/Debug.h"

#include <algorithm>

std::shared_ptr<levelgen::Room> CurrentRoom::Get() { return GameManager::Instance()->LevelData().currentRoom; }

void CurrentRoom::Add(const std::shared_ptr<quorl::GameObject>& object) {
    const auto room = Get();
    if (!room) {
        QUORL_LOG_WARNING("No current room to enter " + (object ? object->Name() : std::string("nothing")) + " in");
        return;
    }
    room->gameObjects.push_back(object);
}

void CurrentRoom::Remove(const std::shared_ptr<quorl::GameObject>& object) {
    if (const auto room = Get()) {
        auto& objects = room->gameObjects;
        objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
    }
}

void CurrentRoom::Adopt(const std::shared_ptr<quorl::GameObject>& object) {
    if (const auto room = Get(); room && room->roomObject) {
        quorl::GameObject::AddChild(room->roomObject, object);
    }
}
