#pragma once

#include "commands/Command.h"

// Takes every enemy of the shown room, their weapons and the boss out of the game, silently; the
// room's own script then opens the doors or ends the floor.
class KillAllEnemiesCommand : public Command {
public:
    ~KillAllEnemiesCommand() override {}

    void Execute() override;
};
