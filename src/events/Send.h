#pragma once

#include "quorl/Engine.h"
#include "quorl/EventBus.h"

namespace events {

// Hands the event to its listeners on the engine's bus, at once; without a bus (no engine
// started) there is nobody to tell.
template <typename Event>
void Send(const Event& event) {
    if (const auto& bus = quorl::Engine::Instance().EventBus()) {
        bus->Dispatch(event);
    }
}

} // namespace events
