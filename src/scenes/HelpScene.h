#pragma once

#include "quorl/Scene.h"

// The controls, drawn into one picture, with a way back.
class HelpScene : public quorl::Scene {
public:
    void OnCreate() override;
};
