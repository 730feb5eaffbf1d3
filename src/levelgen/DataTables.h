#pragma once

#include "levelgen/Stats.h"

#include <vector>

// The content tables. Internal linkage: every source file that includes this header holds its own
// copy, built before anything that file defines later, so no start-up order can see a table empty.
// They are never written.
namespace levelgen {

// Row 0 is the starting weapon and the weapon factory's fallback.
static const std::vector<WeaponStats> weaponOptions{
    {"Rusty knife", "weapons/rusty_knife.png", 1, 2, 2.0, 0.9, 5.0, "assets/music/melee_attack.wav"},
    {"Sword", "weapons/sword.png", 1, 2, 2.5, 2.8, 3.0, "assets/music/melee_attack.wav"},
    {"Morning star", "weapons/morning_star.png", 1, 2, 2.5, 4.3, 1.25, "assets/music/melee_attack.wav"},
    {"Katana", "weapons/katana.png", 1, 2, 3.0, 1.5, 4.0, "assets/music/melee_attack.wav"},
    {"Magic staff", "weapons/magic_staff.png", 1, 2, 4.8, 1.5, 0.75, "assets/music/staff_attack.wav"},
    {"Bow", "weapons/bow.png", 1, 2, 5.0, 1.2, 1.5, "assets/music/bow_attack.wav"},
};

static const std::vector<WeaponStats> enemyWeapons{
    {"Knight sword", "weapons/Knight_sword.png", 1, 2, 2.0, 1.0, 1.5, "assets/music/melee_attack.wav"},
};

// The bomb's range is its explosion radius in pixels; it makes no attack sound.
static const std::vector<WeaponStats> gadgetOptions{
    {"Tennisball", "gadgets/tennisball.png", 1, 1, 100.0, 3.0, 1.0, ""},
};

static const std::vector<EnemyStats> enemyOptions{
    {"Slime", "enemies/swampy_idle_anim_f0.png", 1, 1, 0.5, 1.0, 100.0, 1.0, true},
    {"Knight", "enemies/knight_f_idle_anim_f0.png", 1, 2, 1.0, 3.0, 250.0, 1.0, false},
    // The dragon keeps its distance rather than chasing, hence its small speed.
    {"Dragon", "enemies/lizard_f_idle_anim_f0.png", 1, 2, 1.0, 2.0, 1.0, 0.8, false},
};

static const EnemyStats bossOptions{"Morvek Dral", "enemies/King_Idle_1.png", 2, 2, 1.0, 15.0, 150.0, 1.0, true};

// One row per potion type, in type order, so a row's index is its type.
static const std::vector<PotionStats> potionOptions{
    {"Health potion", "potions/flask_big_red.png", 1, 1, 20, potions::PotionType::Health},
    {"Speed potion", "potions/flask_big_blue.png", 1, 1, 20, potions::PotionType::Speed},
    {"Attack damage potion", "potions/flask_green.png", 1, 1, 20, potions::PotionType::AttackDamage},
    {"Attack speed potion", "potions/flask_yellow.png", 1, 1, 20, potions::PotionType::AttackSpeed},
};

static const std::vector<FloorFeature> bigFloorFeatures{
    {2, 2, "room/decorations/big_crack.png"},
    {2, 2, "room/decorations/big_crack_alt.png"},
    {2, 2, "room/decorations/big_crack_alt_2.png"},
};

static const std::vector<FloorFeature> smallFloorFeatures{
    {1, 1, "room/decorations/floor_2.png"},
    {1, 1, "room/decorations/floor_3.png"},
    {1, 1, "room/decorations/floor_5.png"},
};

} // namespace levelgen
