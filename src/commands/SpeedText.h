#pragma once

#include <string>

namespace commands {

// A game speed as the log shows it: fixed, one decimal, a point in any locale (1.1, -0.1, 2.0).
std::string SpeedText(double value);

} // namespace commands
