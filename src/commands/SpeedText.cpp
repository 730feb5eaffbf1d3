/*
 * Fixes one decimal as the format shared by the speed commands' log lines.
 */
#include "commands/SpeedText.h"

#include "utils/NumberFormat.h"

namespace commands {

std::string SpeedText(double value) { return utils::FixedDecimals(value, 1); }

} // namespace commands
