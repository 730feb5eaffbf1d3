#include "scripts/RoomTypeVisiblitySwitch.h"

#include "events/Events.h"
#include "levelgen/Room.h"

#include "quorl/GameObject.h"

void RoomTypeVisiblitySwitch::OnActivate() {
    roomChange.Listen([this](const events::GoToRoomEvent& event) {
        // A room change to nowhere changes nothing, so it says nothing about the kind either.
        if (event.room) {
            ToggleGameObject(event.room->type == type);
        }
    });
}

void RoomTypeVisiblitySwitch::OnDeactivate() { roomChange.Stop(); }

void RoomTypeVisiblitySwitch::ToggleGameObject(bool active) {
    if (const auto object = GameObject().lock()) {
        object->Active(active);
    }
}
