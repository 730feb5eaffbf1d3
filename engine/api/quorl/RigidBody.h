#pragma once

#include "quorl/Component.h"
#include "quorl/Point.h"

namespace quorl {

// The physics library's body kinds, value for value. The fixed underlying type keeps any other
// value well defined; the physics manager makes such a body kinematic.
enum class BodyType : int {
    staticBody = 0,
    kinematicBody = 1,
    dynamicBody = 2,
};

// Mass, kind and damping of an object's physics body, and the force for the next physics update.
// Type, mass and damping are read only when the body is made (at the first update that sees the
// object, and after every reset of the physics world).
class RigidBody : public Component {
public:
    RigidBody(double mass, double gravityScale, const BodyType& type, float linearDamping);

    // Replaces the pending force (pixel units, y up); the next physics update applies it once.
    void AddForce(const Point& newForce) { force = newForce; }
    Point Force() const { return force; }

    BodyType Type() const { return type; }
    void Type(BodyType value) { type = value; }
    double Mass() const { return mass; }
    void Mass(double value) { mass = value; }
    double GravityScale() const { return gravityScale; }
    void GravityScale(double value) { gravityScale = value; }
    float LinearDamping() const { return linearDamping; }
    void LinearDamping(float value) { linearDamping = value; }

private:
    double mass;
    double gravityScale;
    BodyType type;
    Point force{0.0, 0.0};
    float linearDamping;
};

} // namespace quorl
