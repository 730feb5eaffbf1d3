#pragma once

#include "quorl/BehaviourScript.h"
#include "quorl/Collider.h"
#include "quorl/GameObject.h"
#include "quorl/Point.h"

#include <memory>
#include <set>

// A floor plate that disarms the spike traps of its group while something stands on it. It sends
// events::PressurePlateToggledEvent on each press and each release.
class PressurePlate : public quorl::BehaviourScript {
public:
    // Farthest distance, in pixels, between the plate's centre and a presser's collider centre.
    static constexpr double PRESS_DISTANCE = 15.0;

    // The plate object: sprite, 24 by 24 trigger box, this script and the plate's sound; in no scene.
    static std::shared_ptr<quorl::GameObject> Create(int id, quorl::Point position);

    explicit PressurePlate(int id) : id(id) {}

    void OnTriggerStay2D(std::shared_ptr<quorl::Collider> other) override;

    const int id;
    bool pressed = false;

private:
    // Whether any presser seen so far stands within PRESS_DISTANCE now.
    bool Held(const quorl::GameObject& plate);
    void Toggle(bool nowPressed);

    // Whatever has touched the plate with a collider giving feedback (the player's feet, a crate)
    // and still exists. All of them are measured at each look, so that one stepping off as another
    // steps on leaves the plate pressed.
    std::set<std::weak_ptr<quorl::Collider>, std::owner_less<std::weak_ptr<quorl::Collider>>> pressers;
};
