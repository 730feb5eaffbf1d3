#pragma once

#include "quorl/BehaviourScript.h"
#include "quorl/Collider.h"

#include <memory>

// On the player: drinks every potion it touches and takes it out of the room.
class PickUpPotion : public quorl::BehaviourScript {
public:
    void OnTriggerEnter2D(std::shared_ptr<quorl::Collider> other) override;
};
