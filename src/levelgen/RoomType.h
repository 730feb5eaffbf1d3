/*
 * Marks a room as ordinary, start or boss, ordinary being zero.
 */
#pragma once

namespace levelgen {

enum class RoomType : int {
    Normal = 0,
    Start = 1,
    Boss = 2,
};

} // namespace levelgen
