#pragma once

#include "quorl/Scene.h"

// After a floor's boss is killed: the next floor, or the main menu. Says the run is saved only
// when the save went through.
class LevelCompleteScene : public quorl::Scene {
public:
    explicit LevelCompleteScene(bool progressSaved = false);

    void OnCreate() override;

private:
    bool progressSaved;
};
