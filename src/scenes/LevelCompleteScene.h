#pragma once

#include "quorl/Scene.h"

// After a floor's boss is killed and the run saved: the next floor, or the main menu.
class LevelCompleteScene : public quorl::Scene {
public:
    void OnCreate() override;
};
