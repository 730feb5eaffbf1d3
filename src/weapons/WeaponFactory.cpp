/*
 * Turns a weapon name into a ready weapon: the name picks a row of the weapon table and the class,
 * and the row supplies the sprite, stats and sound. The stats component is what AttackSource::Of
 * later reads, and without it every attack would be cancelled; the audio source is what
 * PlayAttackSound plays.
 */
#include "weapons/WeaponFactory.h"

#include "levelgen/DataTables.h"
#include "scripts/WeaponStatsComponent.h"
#include "ui/Layers.h"
#include "ui/Tags.h"
#include "ui/Theme.h"
#include "weapons/Bow.h"
#include "weapons/MagicStaff.h"
#include "weapons/MeleeWeapon.h"

#include "quorl/AudioSource.h"
#include "quorl/Debug.h"
#include "quorl/Sprite.h"

#include <algorithm>

namespace weapons {
namespace {

constexpr double STAFF_VOLUME = 0.05;
constexpr double BOW_VOLUME = 0.1;
constexpr double MELEE_VOLUME = 0.08;

// An unknown name is logged and gets the first row, so the table must hold at least one.
levelgen::WeaponStats RowNamed(const std::string& name) {
    const auto& rows = levelgen::weaponOptions;
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&name](const levelgen::WeaponStats& row) { return row.name == name; });
    if (found != rows.end()) {
        return *found;
    }
    QUORL_LOG("Could not create weapon on factory " + name);
    return rows.front();
}

} // namespace

std::shared_ptr<Weapon> CreateWeapon(const std::string& name) {
    const levelgen::WeaponStats row = RowNamed(name);
    const int layer = ui::Layers::Objects;
    // The class goes by the name asked for, so an unknown name is always a melee weapon.
    std::shared_ptr<Weapon> weapon;
    // Melee is the default, and the two branches for other classes replace the volume.
    double volume = MELEE_VOLUME;
    if (name == "Magic staff") {
        weapon = std::make_shared<MagicStaff>(row.name, ui::tags::Weapon, layer);
        volume = STAFF_VOLUME;
    } else if (name == "Bow") {
        weapon = std::make_shared<Bow>(row.name, ui::tags::Weapon, layer);
        volume = BOW_VOLUME;
    } else {
        // For an unknown name this weapon carries the first row's name, picture, stats and sound,
        // whichever weapon that row describes.
        weapon = std::make_shared<MeleeWeapon>(row.name, ui::tags::Weapon, layer);
    }
    quorl::GameObject::AddComponent(
        weapon, std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite(row.sprite), false, false, 0, 100));
    quorl::GameObject::AddComponent(weapon,
                                    std::make_shared<WeaponStatsComponent>(row.damage, row.range, row.attackSpeed));
    quorl::GameObject::AddComponent(weapon,
                                    std::make_shared<quorl::AudioSource>(row.sound, false, false, volume, false));
    return weapon;
}

} // namespace weapons
