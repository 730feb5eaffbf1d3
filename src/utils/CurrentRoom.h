#pragma once

#include "levelgen/Room.h"

#include "quorl/GameObject.h"

#include <memory>

namespace utils {

// The room the level scene shows, and the object list that keeps what gameplay makes there with
// the room when the player walks on.
class CurrentRoom {
public:
    // Null before the first floor.
    static std::shared_ptr<levelgen::Room> Get();
    // Appends to the shown room's objects; nothing without a room.
    static void Add(const std::shared_ptr<quorl::GameObject>& object);
    // Erases every entry of the object from the shown room's objects.
    static void Remove(const std::shared_ptr<quorl::GameObject>& object);
    // Makes the object a child of the shown room's root object; nothing without a room or root.
    static void Adopt(const std::shared_ptr<quorl::GameObject>& object);
};

} // namespace utils
