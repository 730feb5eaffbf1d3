#pragma once

#include "commands/Command.h"

// Back to normal game speed.
class ResetSpeedCommand : public Command {
public:
    ~ResetSpeedCommand() override {}

    void Execute() override;
};
