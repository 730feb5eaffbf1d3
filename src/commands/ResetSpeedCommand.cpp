/*
 * Sets the engine's time scale to 1.0 and logs the value read back.
 */
#include "commands/ResetSpeedCommand.h"

#include "commands/SpeedText.h"

#include "quorl/Debug.h"
#include "quorl/Time.h"

void ResetSpeedCommand::Execute() {
    quorl::Time::TimeScale(1.0);
    QUORL_LOG("Resetting timescale to: " + commands::SpeedText(quorl::Time::TimeScale()));
}
