#pragma once

#include "scripts/WeaponStatsComponent.h"

#include "quorl/Animator.h"
#include "quorl/GameObject.h"

#include <memory>
#include <optional>
#include <string>

namespace weapons {

class Weapon;

// What an attack made now is built from: the wielder and the stats its attack object carries,
// the weapon's damage already multiplied by the wielder's attack damage.
struct AttackSource {
    std::shared_ptr<quorl::GameObject> wielder;
    std::shared_ptr<WeaponStatsComponent> stats;

    // Empty, with an error logged, when the weapon has no live wielder or either lacks its stats.
    static std::optional<AttackSource> Of(const Weapon& weapon);

    // Where the wielder's body sits below its position: its first collider's offset, else 0.
    double WielderOffsetY() const;
};

// The screen angle of an aim (y up) in degrees: 0 to the right, 90 straight down.
double AimDegrees(double dx, double dy);

// An attack's animation of `frames` pictures from `prefix`, playing once from its start.
std::shared_ptr<quorl::Animator> AttackAnimation(int fps, const std::string& prefix, int frames);

// The weapon's first audio source, played once; a weapon without one attacks silently.
void PlayAttackSound(const Weapon& weapon);

} // namespace weapons
