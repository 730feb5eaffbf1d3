/*
 * Drops an object, compared by pointer, from the list of whichever room levelgen names as current;
 * one not listed there changes nothing.
 */
#include "scripts/CurrentRoom.h"

#include "levelgen/Play.h"

#include <algorithm>

void CurrentRoom::Remove(const std::shared_ptr<quorl::GameObject>& object) {
    if (const auto room = levelgen::CurrentRoom()) {
        auto& objects = room->gameObjects;
        objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
    }
}
