#pragma once
// Placeholder until its owner's branch lands.
#include "quorl/BehaviourScript.h"
class UseGadget : public quorl::BehaviourScript {
public:
    explicit UseGadget(int count) : maximum(count) {}
    void Reset() {}
private:
    int maximum;
};
