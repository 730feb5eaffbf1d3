#pragma once

#include "levelgen/Room.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A start room with neighbours on the named sides ("n", "e", "s", "w"), kept alive with it.
struct RoomWithSides {
    std::shared_ptr<levelgen::Room> room =
        std::make_shared<levelgen::Room>(levelgen::Room{2, 2, levelgen::RoomType::Start, true, true});
    std::vector<std::shared_ptr<levelgen::Room>> neighbours;

    explicit RoomWithSides(const std::string& sides) {
        for (const char side : sides) {
            auto neighbour = std::make_shared<levelgen::Room>();
            neighbours.push_back(neighbour);
            switch (side) {
            case 'n': room->north = neighbour; break;
            case 'e': room->east = neighbour; break;
            case 's': room->south = neighbour; break;
            case 'w': room->west = neighbour; break;
            default: break;
            }
        }
    }
};

} // namespace testsupport
