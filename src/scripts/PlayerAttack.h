#pragma once
// Placeholder until its owner's branch lands.
#include "quorl/BehaviourScript.h"
class PlayerAttack : public quorl::BehaviourScript {};
