#pragma once

#include "events/Events.h"
#include "events/Subscription.h"
#include "scripts/WeaponStatsComponent.h"

#include "quorl/BehaviourScript.h"
#include "quorl/GameObject.h"
#include "quorl/Point.h"
#include "quorl/Sprite.h"

#include <map>
#include <memory>
#include <string>

// Seconds of scaled time each state lasts, and its picture; only state 3 hurts.
static const std::map<int, double> SPIKE_TRAP_STATE_TIMES{{0, 1.5}, {1, 0.3}, {2, 0.1}, {3, 3.5}};
static const std::map<int, std::string> SPIKE_TRAP_STATE_SPRITES{
    {0, "room/decorations/floor_spikes_anim_f0.png"},
    {1, "room/decorations/floor_spikes_anim_f1.png"},
    {2, "room/decorations/floor_spikes_anim_f2.png"},
    {3, "room/decorations/floor_spikes_anim_f3.png"},
};

// One spike tile: cycles through its four states while armed and rests, harmless, in state 0 while
// the pressure plate of its group is pressed.
class SpikeTrap : public quorl::BehaviourScript {
public:
    static constexpr int HURTING_STATE = 3;
    static constexpr double HURTING_DAMAGE = 0.5;

    // The spike object: sprite, 28 by 28 trigger box, weapon stats and this script; in no scene.
    static std::shared_ptr<quorl::GameObject> Create(int id, quorl::Point position);

    explicit SpikeTrap(int id) : id(id) {}

    void OnStart() override;
    void OnUpdate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // Registers the plate handler, replacing a registration this trap still holds.
    void Listen();

    const int id;
    int state = 0;
    double timer = 0.0;
    std::shared_ptr<quorl::Sprite> sprite;
    std::shared_ptr<WeaponStatsComponent> weaponStats;
    bool armed = true;
    events::Subscription<events::PressurePlateToggledEvent> plateToggles;

private:
    void OnPlate(bool pressed);
    void EnterState(int newState);
};
