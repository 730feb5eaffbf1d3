#include "scripts/RoomTypeVisiblitySwitch.h"

#include "events/Events.h"
#include "levelgen/Room.h"

#include "quorl/Engine.h"
#include "quorl/EventBus.h"
#include "quorl/GameObject.h"

void RoomTypeVisiblitySwitch::OnActivate() {
    handlerId = quorl::Engine::Instance().EventBus()->Register<events::GoToRoomEvent>(
        [this](const events::GoToRoomEvent& event) {
            // A room change to nowhere changes nothing, so it says nothing about the kind either.
            if (event.room) {
                ToggleGameObject(event.room->type == type);
            }
        });
}

void RoomTypeVisiblitySwitch::OnDeactivate() {
    quorl::Engine::Instance().EventBus()->Unregister(handlerId);
    handlerId = 0;
}

void RoomTypeVisiblitySwitch::ToggleGameObject(bool active) {
    if (const auto object = GameObject().lock()) {
        object->Active(active);
    }
}
