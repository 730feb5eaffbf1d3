#pragma once

#include "quorl/Point.h"

namespace quorl {

// Where an object is, relative to its parent. Rotation (degrees) and scale only affect how its
// sprites are drawn; children are placed by plain offset.
struct Transform {
    Point position{0.0, 0.0};
    double rotation = 0.0;
    double scale = 1.0;
};

} // namespace quorl
