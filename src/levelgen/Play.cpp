/*
 * Keeps the current room's object list, the room's root object and the engine's scene in step as
 * objects come and go. Enter adds to the list and, if asked, to the root; Leave only edits the
 * list; Retire checks InPlay, then calls Leave and has the engine destroy the object.
 */
#include "levelgen/Play.h"

#include "GameManager.h"

#include "quorl/Debug.h"
#include "quorl/Engine.h"
#include "quorl/Scene.h"

#include <algorithm>
#include <string>
#include <vector>

namespace levelgen {

std::shared_ptr<Room> CurrentRoom() { return GameManager::Instance()->LevelData().currentRoom; }

bool InPlay(const std::shared_ptr<quorl::GameObject>& actor) {
    const std::shared_ptr<quorl::Scene> top = quorl::Engine::Instance().PeekScene();
    if (!actor || !top) {
        return false;
    }
    const auto& contents = top->Contents();
    // Compares pointers in the scene's own list, so an object found only as a child of another
    // counts as not in play.
    return std::find(contents.begin(), contents.end(), actor) != contents.end();
}

void Enter(const std::shared_ptr<quorl::GameObject>& object, Lies where) {
    const std::shared_ptr<Room> room = CurrentRoom();
    if (!room) {
        QUORL_LOG_WARNING("No current room to enter " + (object ? object->Name() : std::string("nothing")) + " in");
        return;
    }
    Enter(*room, object, where);
}

void Enter(Room& room, const std::shared_ptr<quorl::GameObject>& object, Lies where) {
    room.gameObjects.push_back(object);
    // A room without a root object still lists the object, but gives it no parent.
    if (where == Lies::InRoom && room.roomObject) {
        quorl::GameObject::AddChild(room.roomObject, object);
    }
}

void Leave(Room& room, const std::shared_ptr<quorl::GameObject>& object) {
    // Copies: the object may itself be an entry of the list it leaves.
    std::vector<std::shared_ptr<quorl::GameObject>> leaving{object};
    if (object) {
        leaving.insert(leaving.end(), object->Children().begin(), object->Children().end());
    }
    auto& objects = room.gameObjects;
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&leaving](const std::shared_ptr<quorl::GameObject>& entry) {
                                     // Matches by pointer and removes repeated entries too. Only
                                     // direct children are collected, not their children.
                                     return std::find(leaving.begin(), leaving.end(), entry) != leaving.end();
                                 }),
                  objects.end());
}

void Retire(std::shared_ptr<quorl::GameObject> object) {
    if (!InPlay(object)) {
        return;
    }
    // Without a current room there is no list to edit, and the object is destroyed all the same.
    if (const std::shared_ptr<Room> room = CurrentRoom()) {
        Leave(*room, object);
    }
    quorl::GameObject::Destroy(object);
}

} // namespace levelgen
