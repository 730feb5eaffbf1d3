/*
 * Gathers what the weapons' attacks have in common: the wielder and stats, the aim angle, the
 * animation and the sound. A weapon calls Of first and stops on an empty result, before it has
 * made any object.
 */
#include "weapons/AttackSource.h"

#include "scripts/CharacterStatsComponent.h"
#include "utils/MathUtils.h"
#include "utils/StringUtils.h"
#include "weapons/Weapon.h"

#include "quorl/AudioSource.h"
#include "quorl/Collider.h"
#include "quorl/Debug.h"

#include <cmath>
#include <map>
#include <vector>

namespace weapons {

std::optional<AttackSource> AttackSource::Of(const Weapon& weapon) {
    // The locked pointer moves into the result, so the wielder stays alive as long as the
    // AttackSource does.
    const auto wielder = weapon.Parent().lock();
    if (!wielder) {
        QUORL_LOG_ERROR("Weapon " + weapon.Name() + " has no wielder, cancelling attack");
        return std::nullopt;
    }
    const auto weaponStats = weapon.GetComponent<WeaponStatsComponent>();
    const auto wielderStats = wielder->GetComponent<CharacterStatsComponent>();
    if (!weaponStats || !wielderStats) {
        QUORL_LOG_ERROR("Weapon " + weapon.Name() + " or its wielder misses its stats, cancelling attack");
        return std::nullopt;
    }
    // A new component is made so that the weapon's own damage stays unmultiplied for the next
    // attack: damage 2 with a wielder's 3 gives 6 each time.
    auto stats = std::make_shared<WeaponStatsComponent>(weaponStats->damage * wielderStats->attackDamage,
                                                        weaponStats->range, weaponStats->attackSpeed);
    return AttackSource{wielder, std::move(stats)};
}

double AttackSource::WielderOffsetY() const {
    const auto collider = wielder->GetComponent<quorl::Collider>();
    return collider ? collider->OffsetY() : 0.0;
}

double AimDegrees(double dx, double dy) {
    // The aim's y points up and the screen's y down, hence the minus: (0, -1) gives 90 and (0, 1)
    // gives -90.
    return utils::MathUtils::Degrees(std::atan2(-dy, dx));
}

std::shared_ptr<quorl::Animator> AttackAnimation(int fps, const std::string& prefix, int frames) {
    auto animator = std::make_shared<quorl::Animator>(
        fps, std::map<std::string, std::vector<std::string>>{
                 {"attack", utils::StringUtils::GetAnimation(prefix, frames)}});
    animator->CurrentState("attack");
    animator->Play(false);
    return animator;
}

void PlayAttackSound(const Weapon& weapon) {
    if (const auto sound = weapon.GetComponent<quorl::AudioSource>()) {
        sound->Play(false);
    }
}

} // namespace weapons
