#pragma once

#include "quorl/Engine.h"
#include "quorl/EventBus.h"

#include <cstdint>
#include <utility>

namespace events {

// A script's one handler for one event type on the engine's bus. Listen replaces the handler it
// still holds, so a script activated twice hears each event once; Stop removes it. Without a bus
// (no engine started) both do nothing. Going away does not stop it: a pop removes every handler.
template <typename Event>
class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    template <typename Handler>
    void Listen(Handler&& handler) {
        const auto& bus = quorl::Engine::Instance().EventBus();
        if (!bus) {
            return;
        }
        bus->Unregister(id);
        id = bus->template Register<Event>(std::forward<Handler>(handler));
    }

    void Stop() {
        if (const auto& bus = quorl::Engine::Instance().EventBus()) {
            bus->Unregister(id);
        }
        id = 0;
    }

    // False before Listen, after Stop and once a pop has taken the handler away.
    bool Listening() const {
        const auto& bus = quorl::Engine::Instance().EventBus();
        return bus && bus->IsRegistered(id);
    }

    // The bus's registration id; 0 before Listen and after Stop.
    std::uint32_t Id() const { return id; }

private:
    std::uint32_t id = 0;
};

} // namespace events
