#pragma once

#include "events/Send.h"
#include "scripts/CharacterStatsComponent.h"

#include "quorl/Component.h"
#include "quorl/GameObject.h"

#include <functional>
#include <memory>
#include <string>

namespace potions {

// An item component that raises one of a character's stats for good when drunk.
class Potion : public quorl::Component {
public:
    ~Potion() override = default;

    virtual void ApplyTo(const std::shared_ptr<quorl::GameObject>& target) = 0;

protected:
    // How a potion tells of what it did: "<lead><name> from: <old><unit> to <new><unit>", or a
    // warning naming "<noun>" when the target has no stats.
    struct Wording {
        const char* lead;
        const char* unit;
        const char* noun;
    };

    // Adds `amount` to the target's `stat`, sends the new value as a StatChanged event, then logs.
    template <typename StatChanged>
    static void Raise(const std::shared_ptr<quorl::GameObject>& target, double CharacterStatsComponent::*stat,
                      double amount, const Wording& wording) {
        RaiseAndTell(target, stat, amount, wording, [](double value) { events::Send(StatChanged{value}); });
    }

private:
    static void RaiseAndTell(const std::shared_ptr<quorl::GameObject>& target, double CharacterStatsComponent::*stat,
                             double amount, const Wording& wording, const std::function<void(double)>& tell);
};

} // namespace potions
