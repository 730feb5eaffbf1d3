#pragma once

#include "quorl/Scene.h"

// After the player's death: a new run from floor 1, or the main menu.
class GameOverScene : public quorl::Scene {
public:
    void OnCreate() override;
};
