#pragma once

#include "quorl/BehaviourScript.h"
#include "quorl/Collider.h"
#include "quorl/GameObject.h"
#include "quorl/Point.h"

#include <memory>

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
    void Toggle(bool nowPressed);
};
