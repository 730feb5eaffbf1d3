/*
 * Moves on to the next floor when one is in play or paused.
 */
#include "commands/NextLevelCommand.h"

#include "GameManager.h"
#include "commands/FloorInPlay.h"

void NextLevelCommand::Execute() {
    if (!commands::FloorInPlay::NowOrPaused()) {
        return;
    }
    GameManager::Instance()->CreateNextLevel();
}
