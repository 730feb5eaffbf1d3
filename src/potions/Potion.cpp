#include "potions/Potion.h"

#include "quorl/Debug.h"

#include <sstream>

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
    const double old = stats.get()->*stat;
    stats.get()->*stat = old + amount;
    // The HUD hears of the change before the log line is written.
    tell(stats.get()->*stat);
    std::ostringstream message;
    message << wording.lead << target->Name() << " from: " << old << wording.unit << " to " << stats.get()->*stat
            << wording.unit;
    QUORL_LOG(message.str());
}

} // namespace potions
