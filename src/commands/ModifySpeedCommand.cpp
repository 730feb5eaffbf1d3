/*
 * Adds a signed step to the engine's time scale and logs the result.
 */
#include "commands/ModifySpeedCommand.h"

#include "commands/SpeedText.h"

#include "quorl/Debug.h"
#include "quorl/Time.h"

void ModifySpeedCommand::Execute() {
    quorl::Time::TimeScale(quorl::Time::TimeScale() + delta);
    // Reads the scale back to log the limited value: a step of 0.1 at 2.0 still logs 2.0.
    QUORL_LOG("Modifying timescale with: " + commands::SpeedText(delta) +
              " to: " + commands::SpeedText(quorl::Time::TimeScale()));
}
