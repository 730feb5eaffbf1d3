#include "quorl/EventBus.h"

#include <algorithm>

namespace quorl {

bool EventBus::RemoveHandler(const HandlerRegistration& registration) {
    if (registration.handler == 0) {
        return false;
    }
    for (auto run = handlers.begin(); run != handlers.end(); ++run) {
        auto& entries = run->second;
        const auto stored =
            std::find_if(entries.begin(), entries.end(), [&](const std::shared_ptr<StoredHandler>& entry) {
                return entry->key == registration.handler;
            });
        if (stored == entries.end()) {
            continue;
        }
        // Released only after the containers are consistent again, in case its destruction calls back in.
        const std::shared_ptr<StoredHandler> entry = std::move(*stored);
        entry->removed = true;
        entries.erase(stored);
        if (entries.empty()) {
            handlers.erase(run);
        }
        return true;
    }
    return false;
}

void EventBus::Unregister(std::uint32_t id) {
    const auto registration = registrations.find(id);
    if (registration == registrations.end()) {
        return;
    }
    RemoveHandler(registration->second);
    registrations.erase(registration);
}

void EventBus::UnregisterAll() {
    // Taken out first: a handler released here may itself unregister while it is destroyed.
    const std::map<std::uint32_t, HandlerRegistration> all = std::move(registrations);
    registrations.clear();
    for (const auto& [id, registration] : all) {
        RemoveHandler(registration);
    }
}

} // namespace quorl
