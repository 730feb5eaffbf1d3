#pragma once

#include "quorl/BehaviourScript.h"
#include "quorl/Color.h"
#include "quorl/Point.h"

#include <string>

// A number over a character that was hit: it rises and fades, then removes itself. All its state
// is the text it sits on: the colour's alpha is what is left of it.
class DamageIndicator : public quorl::BehaviourScript {
public:
    void OnUpdate() override;

    // Shows `amount` over the character at world `position`, coloured for the side that was hit
    // (`tag`), in the top scene only.
    static void Spawn(quorl::Point position, double amount, const std::string& tag);

    // Fixed notation with one decimal.
    static std::string Format(double amount);
    static quorl::Color ColorFor(const std::string& tag);
};
