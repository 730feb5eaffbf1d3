#pragma once

#include "commands/Command.h"

// Changes the game speed by a step; the engine keeps it within 0.5 .. 2.0.
class ModifySpeedCommand : public Command {
public:
    explicit ModifySpeedCommand(double delta) : delta(delta) {}
    ~ModifySpeedCommand() override {}

    void Execute() override;

private:
    double delta;
};
