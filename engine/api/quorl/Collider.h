#pragma once

#include "quorl/Component.h"

namespace quorl {

// What box and circle shapes share: the trigger and feedback flags and the shape's offset.
// A plain Collider gives its object no body; only BoxCollider and CircleCollider become shapes.
class Collider : public Component {
public:
    explicit Collider(bool isTrigger);
    Collider(bool isTrigger, double offsetX, double offsetY);
    Collider(bool isTrigger, double offsetX, double offsetY, bool givesFeedback);

    // A trigger detects overlaps without pushing anything and always reports its contacts.
    bool IsTrigger() const { return isTrigger; }
    void IsTrigger(bool value) { isTrigger = value; }
    // Pixels from the object's position to the shape's centre, y growing downwards.
    double OffsetX() const { return offsetX; }
    double OffsetY() const { return offsetY; }
    // A solid collider that still reports its contacts to the scripts of the other object.
    bool GivesFeedback() const { return givesFeedback; }
    void GivesFeedback(bool value) { givesFeedback = value; }

private:
    bool isTrigger;
    double offsetX;
    double offsetY;
    bool givesFeedback;
};

} // namespace quorl
