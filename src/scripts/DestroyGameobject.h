#pragma once

#include "quorl/BehaviourScript.h"

// Takes its object out of the room and the game once `seconds` of scaled game time have passed.
class DestroyGameobject : public quorl::BehaviourScript {
public:
    explicit DestroyGameobject(double seconds);

    void OnUpdate() override;

    double TimeLeft() const { return timeLeft; }

private:
    double timeLeft;
};
