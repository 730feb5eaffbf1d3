/*
 * Stores a box and tests two of them for overlap.
 */
#include "levelgen/AABB.h"

namespace levelgen {

AABB::AABB(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}

bool AABB::Intersects(const AABB& other) const {
    // Strict comparisons keep touching boxes apart: with x 0 and width 2 against x 2, the test 2 <
    // 2 fails.
    return other.x < x + width && x < other.x + other.width && other.y < y + height && y < other.y + other.height;
}

} // namespace levelgen
