#pragma once
// Placeholder until the combat branch lands.
#include "quorl/Point.h"
#include <string>
namespace ui {
class DamageIndicator {
public:
    static void Spawn(quorl::Point, double, const std::string&) {}
};
} // namespace ui
