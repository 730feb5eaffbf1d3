#pragma once

#include "levelgen/AABB.h"

#include "quorl/GameObject.h"

#include <memory>
#include <vector>

namespace levelgen {

// Builds the ordinary enemies and the boss, their stats grown by 20 % per floor after the first.
class EnemyFactory {
public:
    // A slime, knight or dragon (drawn with rand) on a free place among `usedBoxes`, which gets its
    // box; empty, with `usedBoxes` unchanged, when no place was found.
    static std::shared_ptr<quorl::GameObject> GenEnemy(std::vector<AABB>& usedBoxes, int level);
    static std::shared_ptr<quorl::GameObject> GenBoss(int level);

    static double LevelFactor(int level) { return 1.0 + 0.2 * (static_cast<double>(level) - 1.0); }
};

} // namespace levelgen
