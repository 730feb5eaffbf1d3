/*
 * Requests the room change by event, once a floor is in play and has a boss room, instead of
 * moving the player itself.
 */
#include "commands/BossCheatCommand.h"

#include "GameManager.h"
#include "commands/FloorInPlay.h"
#include "events/Events.h"
#include "events/Send.h"

void BossCheatCommand::Execute() {
    if (!commands::FloorInPlay::Now()) {
        return;
    }
    const auto bossRoom = GameManager::Instance()->LevelData().bossRoom;
    if (!bossRoom) {
        return;
    }
    // With y growing downwards, 208 is south of the centre, short of the south door at 304.
    events::Send(events::GoToRoomEvent{bossRoom, {0.0, 208.0}});
}
