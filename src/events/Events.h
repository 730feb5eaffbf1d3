#pragma once

#include "quorl/Point.h"

#include <memory>

namespace levelgen {
struct Room;
}

// What the game's parts tell each other through the engine's event bus. Plain aggregates, built
// with braces in field order and copied by value.
namespace events {

struct RoomClearedEvent {};

// `position` is where the player is put, in pixels relative to the room's centre.
struct GoToRoomEvent {
    std::shared_ptr<levelgen::Room> room;
    quorl::Point position;
};

struct SpawnRandomWeaponEvent {};

// The stat events and the bomb count share the field name `value` so the HUD reads them alike;
// each carries the new value, not the change.
struct HpStatChangedEvent {
    double value = 0.0;
};

struct MovementSpeedStatChangedEvent {
    double value = 0.0;
};

struct AttackDamageStatChangedEvent {
    double value = 0.0;
};

struct AttackSpeedChangedEvent {
    double value = 0.0;
};

struct TennisBallBombCountEvent {
    double value = 0.0;
};

// Every spike trap hears every plate and acts only on its own group `id`.
struct PressurePlateToggledEvent {
    int id = 0;
    bool pressed = false;
};

struct BossDamageEvent {
    double previousHp = 0.0;
    double currentHp = 0.0;
};

} // namespace events
