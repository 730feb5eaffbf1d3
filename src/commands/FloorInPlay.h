#pragma once

#include "levelgen/Room.h"
#include "scenes/LevelScene.h"

#include "quorl/GameObject.h"

#include <memory>

namespace commands {

// What the floor commands act on: the level scene while it is on top (not under the pause screen,
// not on a menu), with a floor shown and a living player.
struct FloorInPlay {
    std::shared_ptr<LevelScene> scene;
    std::shared_ptr<levelgen::Room> room;
    std::shared_ptr<quorl::GameObject> player;

    // Empty members when the floor is not being played.
    static FloorInPlay Now();
    // As Now, but the floor may also lie right under the pause screen.
    static FloorInPlay NowOrPaused();
    explicit operator bool() const { return scene && room && player; }
};

} // namespace commands
