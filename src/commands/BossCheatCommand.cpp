#include "commands/BossCheatCommand.h"

#include "GameManager.h"
#include "commands/FloorInPlay.h"
#include "events/Events.h"

#include "quorl/Engine.h"
#include "quorl/EventBus.h"

void BossCheatCommand::Execute() {
    if (!commands::FloorInPlay::Now()) {
        return;
    }
    const auto bossRoom = GameManager::Instance()->LevelData().bossRoom;
    if (!bossRoom) {
        return;
    }
    quorl::Engine::Instance().EventBus()->Dispatch(events::GoToRoomEvent{bossRoom, {0.0, 208.0}});
}
