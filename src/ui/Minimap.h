#pragma once

#include "levelgen/LevelData.h"
#include "levelgen/Room.h"

#include "quorl/Camera.h"
#include "quorl/GameObject.h"

#include <memory>
#include <vector>

// The map of the floor in the window's top-right corner: a tile for every room entered and every
// room next to one, the boss icon and the player's icon. Its objects lie far from the rooms, at
// world (1000, 1000), where only its own camera looks.
class Minimap {
public:
    explicit Minimap(const levelgen::LevelData& levelData);

    static constexpr double WORLD_ORIGIN = 1000.0;
    static constexpr double VIEW_SIZE = 260.0;
    static constexpr int WINDOW_X = 1010;
    static constexpr int WINDOW_Y = 10;
    static constexpr int TILE_SIZE = 48;

    // The camera, the content root, the border and the current tiles; empty until the first Update.
    std::vector<std::shared_ptr<quorl::GameObject>>& Contents() { return objects; }

    // Rebuilds the tiles from the floor as it is now.
    void Update();

    // The room's tile, or null when the room is neither entered nor next to an entered room.
    std::shared_ptr<quorl::GameObject> GetTileForRoom(const std::shared_ptr<levelgen::Room>& room) const;

private:
    const levelgen::LevelData& levelData;
    std::shared_ptr<quorl::Camera> camera;
    std::shared_ptr<quorl::GameObject> content;
    std::shared_ptr<quorl::GameObject> border;
    std::vector<std::shared_ptr<quorl::GameObject>> objects;
};
