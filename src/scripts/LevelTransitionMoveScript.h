#pragma once

#include "quorl/BehaviourScript.h"

// Pushes a level-transition walker to the right every frame, by the frame's length; the engine
// applies the time scale when it turns the force into an impulse.
class LevelTransitionMoveScript : public quorl::BehaviourScript {
public:
    static constexpr double PUSH_PER_SECOND = 48000;

    void OnUpdate() override;
};
