#pragma once

#include "commands/Command.h"

// Skips to the next floor with the same player, without saving.
class NextLevelCommand : public Command {
public:
    ~NextLevelCommand() override {}

    void Execute() override;
};
