#pragma once

#include "quorl/Scene.h"

// Who made the game, drawn into one picture, with a way back.
class CreditsScene : public quorl::Scene {
public:
    void OnCreate() override;
};
