/*
 * Adds the potion's amount to the target's movementSpeed through Potion::Raise, which sends the
 * new value as a MovementSpeedStatChangedEvent.
 */
#include "potions/SpeedPotion.h"

#include "events/Events.h"

namespace potions {

void SpeedPotion::ApplyTo(const std::shared_ptr<quorl::GameObject>& target) {
    Raise<events::MovementSpeedStatChangedEvent>(target, &CharacterStatsComponent::movementSpeed, amount,
                                                 {"Speeding up: ", "", "a speed potion"});
}

} // namespace potions
