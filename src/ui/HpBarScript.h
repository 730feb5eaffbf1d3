#pragma once

#include "events/Events.h"
#include "events/Subscription.h"

#include "quorl/BehaviourScript.h"

// Shrinks the boss bar's filling from the right as the boss loses hit points. The boss's hit
// points before the first hit it hears count as the full bar.
class HpBarScript : public quorl::BehaviourScript {
public:
    explicit HpBarScript(double width) : width(width) {}
    ~HpBarScript() override = default;

    void OnActivate() override;
    void OnDeactivate() override;

    // Squeezes the filling to the share of `currentHp` in the full hit points, left edge fixed.
    void UpdateBar(double currentHp);

    // The drawn width for `currentHp`: 0 to the full width, and 0 while the full hit points are
    // not positive.
    double BarWidthFor(double currentHp) const;

private:
    void OnBossDamage(const events::BossDamageEvent& event);

    double maxHp = -1.0;   // -1 until the first hit
    double barLeft = -1.0; // -1 until the first hit
    double width;
    events::Subscription<events::BossDamageEvent> bossDamage;
};
