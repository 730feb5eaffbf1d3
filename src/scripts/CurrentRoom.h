#pragma once

#include "quorl/GameObject.h"

#include <memory>

// The upkeep of the current room's object list on the way out of play.
class CurrentRoom {
public:
    // Erases every entry of the object from the room's list; nothing without a room.
    static void Remove(const std::shared_ptr<quorl::GameObject>& object);
};
