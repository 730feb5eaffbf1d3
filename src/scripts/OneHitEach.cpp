/*
 * Lets an attack hurt a target once: one set insertion both asks and records.
 */
#include "scripts/OneHitEach.h"

bool OneHitEach::MayHit(const quorl::GameObject& attacker, const std::shared_ptr<quorl::GameObject>& target) {
    const auto once = attacker.GetComponent<OneHitEach>();
    return !once || once->hurt.insert(target).second;
}
