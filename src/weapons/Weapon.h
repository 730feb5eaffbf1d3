#pragma once

#include "quorl/GameObject.h"

#include <string>

namespace weapons {

// Something a character holds as its child and attacks with. The wielder is the parent.
class Weapon : public quorl::GameObject {
public:
    Weapon(const std::string& name, const std::string& tag, int layer) : quorl::GameObject(name, tag, layer) {}
    ~Weapon() override = default;

    // Makes one attack object toward (dx, dy): y points up, the length is at most 1.
    virtual void Attack(double dx, double dy) = 0;
};

} // namespace weapons
