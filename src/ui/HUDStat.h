#pragma once

#include "events/Subscription.h"

#include "quorl/BehaviourScript.h"
#include "quorl/GameObject.h"
#include "quorl/Text.h"

#include <memory>
#include <string>

// Three significant digits, as the HUD shows every number: 5, 1.25, 12.8, 1.23e+03. Always with
// the classic decimal point, whatever the global locale says.
std::string FormatStatValue(double value);

// Keeps one HUD value text up to date with the event that reports its change; `Event` carries the
// new value in `value`. It hears events only while its scene is active.
template <typename Event>
class HUDStat : public quorl::BehaviourScript {
public:
    explicit HUDStat(double initialValue) : initialValue(initialValue), latestValue(initialValue) {}
    ~HUDStat() override = default;

    // The text is empty until the first update; an event heard before it is not lost.
    void OnStart() override { UpdateText(latestValue); }

    void OnActivate() override {
        subscription.Listen([this](const Event& event) {
            latestValue = event.value;
            UpdateText(event.value);
        });
    }

    void OnDeactivate() override { subscription.Stop(); }

    void UpdateText(double value) {
        const auto text = std::dynamic_pointer_cast<quorl::Text>(GameObject().lock());
        if (text) {
            text->Content(FormatStatValue(value));
        }
    }

private:
    events::Subscription<Event> subscription;
    double initialValue;
    double latestValue;
};
