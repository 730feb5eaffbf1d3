/*
 * Keeps the four physical settings exactly as passed, with no clamping.
 */
#include "quorl/RigidBody.h"

namespace quorl {

RigidBody::RigidBody(double mass, double gravityScale, const BodyType& type, float linearDamping)
    : mass(mass), gravityScale(gravityScale), type(type), linearDamping(linearDamping) {}

} // namespace quorl
