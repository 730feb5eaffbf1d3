#pragma once
// Placeholder until the combat branch lands.
#include "levelgen/DataTables.h"
#include "scripts/WeaponStatsComponent.h"
#include "ui/Theme.h"
#include "weapons/MeleeWeapon.h"
#include "quorl/AudioSource.h"
#include "quorl/Sprite.h"
#include <memory>
#include <string>
namespace weapons {
inline std::shared_ptr<Weapon> CreateWeapon(const std::string& name) {
    levelgen::WeaponStats row = levelgen::weaponOptions.front();
    for (const auto& candidate : levelgen::weaponOptions) {
        if (candidate.name == name) {
            row = candidate;
            break;
        }
    }
    auto weapon = std::make_shared<MeleeWeapon>(row.name, "Weapon", 3);
    quorl::GameObject::AddComponent(weapon, std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite(row.sprite), false, false, 0, 0));
    quorl::GameObject::AddComponent(weapon, std::make_shared<WeaponStatsComponent>(row.damage, row.range, row.attackSpeed));
    quorl::GameObject::AddComponent(weapon, std::make_shared<quorl::AudioSource>(row.sound, false, false, 0.05, false));
    return weapon;
}
} // namespace weapons
