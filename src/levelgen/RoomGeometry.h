#pragma once

namespace levelgen {

// Room contents are placed relative to the room's root object, at the window's centre, in tiles.
constexpr double TILE_SIZE = 32.0; // pixels
// The room's inside is this many tiles square.
constexpr int ROOM_TILES = 16;
// Free places tried for one decoration, item or enemy before it is left out.
constexpr int PLACEMENT_ATTEMPTS = 10;

} // namespace levelgen
