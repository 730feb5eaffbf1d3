#pragma once

#include "quorl/GameObject.h"

#include <string>

namespace weapons {

// A held weapon: a child of its wielder that makes an attack object when told to attack.
class Weapon : public quorl::GameObject {
public:
    Weapon(const std::string& name, const std::string& tag, int layer) : quorl::GameObject(name, tag, layer) {}

    // Direction with y pointing up, of length at most 1.
    virtual void Attack(double dx, double dy) = 0;
};

} // namespace weapons
