#pragma once
// Placeholder until its owner's branch lands.
#include "quorl/BehaviourScript.h"
class MorvekDralAttacks : public quorl::BehaviourScript {
public:
    explicit MorvekDralAttacks(int level) : level(level) {}
private:
    int level;
};
