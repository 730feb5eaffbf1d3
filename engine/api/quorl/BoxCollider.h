#pragma once

#include "quorl/Collider.h"

namespace quorl {

// An axis-aligned box of `width` by `height` pixels centred on the object's position plus the offset.
// The size is read when the object's body is made; later changes do not reach the world.
class BoxCollider : public Collider {
public:
    BoxCollider();
    BoxCollider(double width, double height, bool isTrigger);
    BoxCollider(double width, double height, bool isTrigger, double offsetX, double offsetY);
    BoxCollider(double width, double height, bool isTrigger, double offsetX, double offsetY, bool givesFeedback);

    double width;
    double height;
};

} // namespace quorl
