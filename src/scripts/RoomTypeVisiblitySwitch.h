#pragma once

#include "events/Events.h"
#include "events/Subscription.h"
#include "levelgen/RoomType.h"

#include "quorl/BehaviourScript.h"

// Shows its object only while the player is in a room of one kind (the boss bar in the boss room).
class RoomTypeVisiblitySwitch : public quorl::BehaviourScript {
public:
    explicit RoomTypeVisiblitySwitch(levelgen::RoomType type) : type(type) {}
    ~RoomTypeVisiblitySwitch() override = default;

    void OnActivate() override;
    void OnDeactivate() override;

    void ToggleGameObject(bool active);

private:
    levelgen::RoomType type;
    events::Subscription<events::GoToRoomEvent> roomChange;
};
