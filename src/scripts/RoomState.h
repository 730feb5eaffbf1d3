#pragma once

#include "quorl/BehaviourScript.h"

// Sits on every room's floor and runs while its room is shown: opens the doors once no enemy is
// left, or ends the floor once the boss is gone.
class RoomState : public quorl::BehaviourScript {
public:
    RoomState() = default;
    ~RoomState() override = default;

    void OnStart() override;
    void OnUpdate() override;

    bool Cleared() const { return cleared; }
    bool IsBossRoom() const { return isBossRoom; }

private:
    // Swaps every door's picture and lets characters through its collider.
    static void OpenDoors(bool silentStart);
    void OpenRoom();
    void EndFloor();

    bool cleared = false;
    bool isBossRoom = false;
};
