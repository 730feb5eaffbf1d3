/*
 * Adds the potion's amount to the target's attackDamage through Potion::Raise, which sends the new
 * value as an AttackDamageStatChangedEvent.
 */
#include "potions/AttackDamagePotion.h"

#include "events/Events.h"

namespace potions {

void AttackDamagePotion::ApplyTo(const std::shared_ptr<quorl::GameObject>& target) {
    Raise<events::AttackDamageStatChangedEvent>(target, &CharacterStatsComponent::attackDamage, amount,
                                                {"Increasing attack damage for: ", "", "a attack damage potion"});
}

} // namespace potions
