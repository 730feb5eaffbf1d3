#pragma once

#include "commands/Command.h"

// Takes the player straight into the floor's boss room, just inside its south side.
class BossCheatCommand : public Command {
public:
    ~BossCheatCommand() override {}

    void Execute() override;
};
