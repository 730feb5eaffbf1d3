/*
 * Adds the potion's amount to the target's hp through Potion::Raise, without an upper limit, and
 * sends an HpStatChangedEvent.
 */
#include "potions/HealthPotion.h"

#include "events/Events.h"

namespace potions {

void HealthPotion::ApplyTo(const std::shared_ptr<quorl::GameObject>& target) {
    Raise<events::HpStatChangedEvent>(target, &CharacterStatsComponent::hp, amount,
                                      {"Healing: ", " HP", "a health potion"});
}

} // namespace potions
