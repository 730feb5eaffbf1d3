/*
 * Carries out the stat change that concrete potions request through Raise: it finds the target's
 * stats, adds the amount, passes the new value to the event callback and logs the change. Without
 * a target or stats it only warns.
 */
#include "potions/Potion.h"

#include "utils/NumberFormat.h"

#include "quorl/Debug.h"

#include <string>

namespace potions {

void Potion::RaiseAndTell(const std::shared_ptr<quorl::GameObject>& target, double CharacterStatsComponent::*stat,
                          double amount, const Wording& wording, const std::function<void(double)>& tell) {
    if (!target) {
        QUORL_LOG_WARNING(std::string("No one to drink ") + wording.noun);
        return;
    }
    const auto stats = target->GetComponent<CharacterStatsComponent>();
    if (!stats) {
        QUORL_LOG_WARNING("GameObject: " + target->Name() + " picked up " + wording.noun +
                          " but does not have a CharacterStatsComponent\n");
        return;
    }
    // Kept for the log, as the next line overwrites the stat: 5 hp plus 3 is logged as going from
    // 5 to 8.
    const double old = stats.get()->*stat;
    stats.get()->*stat = old + amount;
    // The HUD hears of the change before the log line is written.
    tell(stats.get()->*stat);
    QUORL_LOG(wording.lead + target->Name() + " from: " + utils::SignificantDigits(old, 6) + wording.unit + " to " +
              utils::SignificantDigits(stats.get()->*stat, 6) + wording.unit);
}

} // namespace potions
