#pragma once
// Placeholder until the combat branch lands.
#include "quorl/GameObject.h"
namespace weapons {
class Weapon : public quorl::GameObject {
public:
    using quorl::GameObject::GameObject;
    virtual void Attack(double dx, double dy) = 0;
};
} // namespace weapons
