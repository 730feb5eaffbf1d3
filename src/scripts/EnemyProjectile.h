#pragma once

#include "quorl/GameObject.h"
#include "quorl/Point.h"

#include <memory>
#include <string>

// The dragons' fireballs and the boss's arrows: projectiles tagged "EnemyProjectile" that fly
// through enemies and hurt by their weapon stats' damage.
class EnemyProjectile {
public:
    // A top-level object in the scene on top, also entered in the shown room; null without a scene.
    // `direction` is y-up.
    static std::shared_ptr<quorl::GameObject> Create(const std::string& name, const std::string& picture,
                                                     quorl::Point direction, double radius, double damage);
};
