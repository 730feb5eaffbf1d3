#pragma once

#include "scripts/CharacterStatsComponent.h"

#include "quorl/BehaviourScript.h"
#include "quorl/Point.h"

#include <memory>

// Walks the player with W, A, S and D, picks its walking or idle animation, turns it and its
// weapon the way it moves, and leads it through the doors of a cleared room.
class PlayerMovement : public quorl::BehaviourScript {
public:
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerStay2D(std::shared_ptr<quorl::Collider> other) override;

    // Stores the direction (y up), a diagonal shortened to length 1.
    void SetSpeed(double x, double y);
    quorl::Point Direction() const { return direction; }

private:
    void Face(quorl::GameObject& player, const quorl::Point& force) const;

    std::shared_ptr<CharacterStatsComponent> stats;
    quorl::Point direction; // y up
};
