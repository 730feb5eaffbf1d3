#pragma once

#include "quorl/Camera.h"

// The tags game objects carry. Scripts compare them by exact, case-sensitive equality.
namespace ui::tags {

constexpr char Player[] = "Player";
constexpr char Enemy[] = "Enemy";
constexpr char Boss[] = "Boss";
constexpr char PlayerAttack[] = "PlayerAttack";
constexpr char EnemyAttack[] = "EnemyAttack";
constexpr char PlayerProjectile[] = "PlayerProjectile";
constexpr char EnemyProjectile[] = "EnemyProjectile";
constexpr char Neutral[] = "Neutral";
constexpr char Weapon[] = "Weapon";
constexpr char Potion[] = "Potion";
constexpr char Gadget[] = "Gadget";
constexpr char Door[] = "Door";
constexpr char Wall[] = "Wall";
constexpr char Room[] = "Room";
constexpr char Movable[] = "Movable";
constexpr char Decoration[] = "Decoration";
constexpr char UI[] = "UI";
constexpr char HUD[] = "HUD";
constexpr char Background[] = "Background";
constexpr char Button[] = "Button";
constexpr char Minimap[] = "Minimap";
// Every camera's, which the engine gives it.
constexpr const char* Camera = quorl::Camera::TAG;
constexpr char TimeTag[] = "Time tag";
// The level-transition walkers; lower-case, so they are never taken for the player.
constexpr char WalkerPlayer[] = "player";
constexpr char WalkerBone[] = "bone";
constexpr char WalkerMorvek[] = "morvek";

} // namespace ui::tags
