#pragma once

#include "quorl/Point.h"
#include "quorl/Scene.h"

// The three save slots as they stand on disk, each continuing its run or starting a new one.
// A new one is made for every visit, so the slots are read afresh.
class ChooseSaveScene : public quorl::Scene {
public:
    void OnCreate() override;

    // Where a slot's button sits, from the centre of the window.
    static quorl::Point GetPositionOfButton(unsigned slot);
};
