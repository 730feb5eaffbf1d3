#pragma once

#include "commands/Command.h"

// Skips to the next floor with the same player, without saving; also from the pause screen, which
// goes with the floor.
class NextLevelCommand : public Command {
public:
    ~NextLevelCommand() override {}

    void Execute() override;
};
