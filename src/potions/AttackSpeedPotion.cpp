/*
 * Adds the potion's amount to the target's attackSpeed through Potion::Raise, which sends the new
 * value as an AttackSpeedChangedEvent.
 */
#include "potions/AttackSpeedPotion.h"

#include "events/Events.h"

namespace potions {

void AttackSpeedPotion::ApplyTo(const std::shared_ptr<quorl::GameObject>& target) {
    Raise<events::AttackSpeedChangedEvent>(target, &CharacterStatsComponent::attackSpeed, amount,
                                           {"Increasing attack speed for: ", "", "a attack speed potion"});
}

} // namespace potions
