#pragma once

#include "quorl/Collider.h"

namespace quorl {

// A circle of `radius` pixels centred on the object's position plus the offset.
// The radius is read when the object's body is made; later changes do not reach the world.
class CircleCollider : public Collider {
public:
    CircleCollider();
    CircleCollider(double radius, bool isTrigger);
    CircleCollider(double radius, bool isTrigger, double offsetX, double offsetY);
    CircleCollider(double radius, bool isTrigger, double offsetX, double offsetY, bool givesFeedback);

    double radius;
};

} // namespace quorl
