#pragma once
// Placeholder until its owner's branch lands.
#include "quorl/BehaviourScript.h"
class PickupWeapon : public quorl::BehaviourScript {};
