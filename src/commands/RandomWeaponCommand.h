#pragma once

#include "commands/Command.h"

// Asks the level scene for another weapon in the player's hand.
class RandomWeaponCommand : public Command {
public:
    ~RandomWeaponCommand() override {}

    void Execute() override;
};
