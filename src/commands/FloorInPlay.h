#pragma once

#include "levelgen/Room.h"
#include "scenes/LevelScene.h"

#include "quorl/GameObject.h"

#include <memory>

namespace commands {

// What the floor commands act on: the level scene while it is on top (not under the pause screen,
// not on a menu), with a floor shown and a player.
struct FloorInPlay {
    std::shared_ptr<LevelScene> scene;
    std::shared_ptr<levelgen::Room> room;
    std::shared_ptr<quorl::GameObject> player;

    // Empty members when the floor is not being played.
    static FloorInPlay Now();
    explicit operator bool() const { return scene && room && player; }
};

} // namespace commands
