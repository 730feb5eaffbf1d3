#pragma once

#include "quorl/Component.h"
#include "quorl/GameObject.h"

#include <memory>
#include <set>

// On an attack object that hurts each character once in its life, however long they touch: a
// bomb's explosion lasts longer than the damage scripts' cooldowns.
class OneHitEach : public quorl::Component {
public:
    // False when `attacker` carries this and has hurt `target` already. Otherwise true, and an
    // attacker carrying this notes `target` as hurt.
    static bool MayHit(const quorl::GameObject& attacker, const std::shared_ptr<quorl::GameObject>& target);

private:
    // By ownership: a character made where a destroyed one lay is another character.
    std::set<std::weak_ptr<quorl::GameObject>, std::owner_less<std::weak_ptr<quorl::GameObject>>> hurt;
};
