#pragma once

#include "quorl/BehaviourScript.h"

// Keeps its object's physics body at its drawn place, its parent's position plus its own, while
// the parent moves: a body is otherwise left where it was made.
class FollowParent : public quorl::BehaviourScript {
public:
    void OnUpdate() override;
};
