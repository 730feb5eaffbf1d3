/*
 * Sets up a rectangular collider. The shorter constructors delegate to the six-argument one, with
 * zero for sizes and offsets and false for flags they don't take, and Collider stores all but the
 * size.
 */
#include "quorl/BoxCollider.h"

namespace quorl {

BoxCollider::BoxCollider() : BoxCollider(0.0, 0.0, false, 0.0, 0.0, false) {}

BoxCollider::BoxCollider(double width, double height, bool isTrigger)
    : BoxCollider(width, height, isTrigger, 0.0, 0.0, false) {}

BoxCollider::BoxCollider(double width, double height, bool isTrigger, double offsetX, double offsetY)
    : BoxCollider(width, height, isTrigger, offsetX, offsetY, false) {}

BoxCollider::BoxCollider(double width, double height, bool isTrigger, double offsetX, double offsetY,
                         bool givesFeedback)
    : Collider(isTrigger, offsetX, offsetY, givesFeedback), width(width), height(height) {}

} // namespace quorl
