/*
 * Sets up a round collider. Each shorter constructor delegates to the five-argument one, filling
 * in zero for a radius or offset and false for a flag, and Collider stores all but the radius.
 */
#include "quorl/CircleCollider.h"

namespace quorl {

CircleCollider::CircleCollider() : CircleCollider(0.0, false, 0.0, 0.0, false) {}

CircleCollider::CircleCollider(double radius, bool isTrigger) : CircleCollider(radius, isTrigger, 0.0, 0.0, false) {}

CircleCollider::CircleCollider(double radius, bool isTrigger, double offsetX, double offsetY)
    : CircleCollider(radius, isTrigger, offsetX, offsetY, false) {}

CircleCollider::CircleCollider(double radius, bool isTrigger, double offsetX, double offsetY, bool givesFeedback)
    : Collider(isTrigger, offsetX, offsetY, givesFeedback), radius(radius) {}

} // namespace quorl
