#pragma once

#include "quorl/Scene.h"

// The game's first screen: play (through the save choice), help, credits and quit.
class MainMenuScene : public quorl::Scene {
public:
    void OnCreate() override;
};
