#include "commands/RandomWeaponCommand.h"

#include "commands/FloorInPlay.h"
#include "events/Events.h"
#include "events/Send.h"

// The level scene hears this also while the pause screen covers it, so the floor must be in play.
void RandomWeaponCommand::Execute() {
    if (!commands::FloorInPlay::Now()) {
        return;
    }
    events::Send(events::SpawnRandomWeaponEvent{});
}
