/*
 * Holds what box and circle colliders share; the shorter constructors pass on zero offsets and no
 * feedback to the last one.
 */
#include "quorl/Collider.h"

namespace quorl {

Collider::Collider(bool isTrigger) : Collider(isTrigger, 0.0, 0.0, false) {}

Collider::Collider(bool isTrigger, double offsetX, double offsetY) : Collider(isTrigger, offsetX, offsetY, false) {}

Collider::Collider(bool isTrigger, double offsetX, double offsetY, bool givesFeedback)
    : isTrigger(isTrigger), offsetX(offsetX), offsetY(offsetY), givesFeedback(givesFeedback) {}

} // namespace quorl
