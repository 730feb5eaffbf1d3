#pragma once

namespace levelgen {

// An axis-aligned box; (x, y) is its corner with the smallest coordinates.
struct AABB {
    double x;
    double y;
    double width;
    double height;

    AABB(double x, double y, double width, double height);

    // Overlap with positive extent on both axes: boxes that only touch are apart.
    bool Intersects(const AABB& other) const;
};

} // namespace levelgen
