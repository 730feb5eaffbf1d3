#pragma once

#include "levelgen/Room.h"

#include "quorl/GameObject.h"

#include <memory>

// The room shown now (the current floor's `currentRoom`) and the upkeep of its object list, which
// everyone who brings an object into play or takes one out keeps in step.
class CurrentRoom {
public:
    // Null before the first floor.
    static std::shared_ptr<levelgen::Room> Get();
    // Appends the object to the room's list; without a room it warns and keeps nothing.
    static void Add(const std::shared_ptr<quorl::GameObject>& object);
    // Erases every entry of the object from the room's list; nothing without a room.
    static void Remove(const std::shared_ptr<quorl::GameObject>& object);
    // Makes the object a child of the room's root object, so it lies and stays in the room; nothing
    // without a room.
    static void Adopt(const std::shared_ptr<quorl::GameObject>& object);
};
