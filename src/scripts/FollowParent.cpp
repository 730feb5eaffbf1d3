#include "scripts/FollowParent.h"

#include "quorl/GameObject.h"

void FollowParent::OnUpdate() {
    if (const auto self = GameObject().lock()) {
        // Relative to the parent: the physics step adds the parent's world position.
        self->ForcePositionTo(self->Transform().position);
    }
}
