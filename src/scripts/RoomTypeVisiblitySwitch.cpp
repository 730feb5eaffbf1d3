#include "scripts/RoomTypeVisiblitySwitch.h"

#include "events/Events.h"
#include "levelgen/Room.h"

#include "quorl/Debug.h"
#include "quorl/Engine.h"
#include "quorl/EventBus.h"
#include "quorl/GameObject.h"

void RoomTypeVisiblitySwitch::OnActivate() {
    handlerId = quorl::Engine::Instance().EventBus()->Register<events::GoToRoomEvent>(
        [this](const events::GoToRoomEvent& event) {
            if (!event.room) {
                QUORL_LOG_WARNING("Room change without a room; visibility left as it was");
                return;
            }
            ToggleGameObject(event.room->type == type);
        });
}

void RoomTypeVisiblitySwitch::OnDeactivate() { quorl::Engine::Instance().EventBus()->Unregister(handlerId); }

void RoomTypeVisiblitySwitch::ToggleGameObject(bool active) {
    if (const auto owner = GameObject().lock()) {
        owner->Active(active);
    }
}
