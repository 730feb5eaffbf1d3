#pragma once

#include "quorl/TransitionScene.h"

#include <memory>

// What a level transition announces.
struct LevelTransitionData {
    int level = 1;
};

// The short screen before every floor: "Going to level N" while the boss, carrying a bone, and
// the player walk across the bottom of the window; then the floor's level scene follows.
class LevelTransitionScene : public quorl::TransitionScene {
public:
    // Keeps the level by value: callers hand over a record that is gone once the push returns.
    LevelTransitionScene(const LevelTransitionData& data, unsigned long long duration,
                         std::shared_ptr<quorl::Scene> next);

    void OnCreate() override;

    int Level() const { return data.level; }

private:
    LevelTransitionData data;
};
