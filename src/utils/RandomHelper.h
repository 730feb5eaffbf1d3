#pragma once

#include "levelgen/AABB.h"

#include "quorl/Point.h"

#include <cstdint>
#include <vector>

// The game's own random numbers for everything but the floor layout (which runs on srand/rand).
// A minimal-standard (Park and Miller) engine with the draws a standard uniform distribution makes
// over it, written out so that every standard library gives the same numbers.
class RandomHelper {
public:
    // What a position search returns when it found no free place; callers compare x with it.
    static constexpr double NO_PLACE = 2147483647.0;

    // Seeded from the system's random device at its first draw. Nothing here runs at start-up, so
    // the instance is constant-initialised and ready for any other file's static initialiser.
    constexpr RandomHelper() = default;
    // Seeded from `seedValue` by the same rule, for reproducible sequences.
    explicit RandomHelper(std::uint32_t seedValue);

    static RandomHelper& Instance();

    // Uniform in min .. max, both included; requires min <= max.
    int RandomInteger(int min, int max);
    bool RandomBool();

    // A free position in tiles from the room's centre for a box of width by height tiles, tried at
    // most `attempts` times; the box found is appended to `used`. Odd sizes sit on half tiles.
    // Returns (NO_PLACE, NO_PLACE) and leaves `used` alone when every attempt met a used box.
    quorl::Point RandomPositionBasedOnAABBIntersection(std::vector<levelgen::AABB>& used, int width, int height,
                                                       int rangeX, int rangeY, int attempts);

private:
    static RandomHelper instance;

    // The engine's next output, 1 .. 2147483646; seeds the engine first if it is not yet.
    std::uint32_t Next();
    // Uniform in 0 .. range.
    std::uint64_t Draw(std::uint64_t range);

    // Never 0 once seeded, so 0 means not seeded yet.
    std::uint32_t state = 0;
};
