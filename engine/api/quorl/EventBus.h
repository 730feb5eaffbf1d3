#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorl {

// Names one stored handler. Handlers are told apart by a serial number that is never handed out
// twice, so a handle cannot come to name a later handler that happens to reuse the same memory.
struct HandlerRegistration {
    std::uint64_t handler = 0; // 0 names nothing
};

// Typed publish and subscribe: a dispatched event reaches every handler registered for exactly its
// type, newest registration first, synchronously on the sender's stack.
class EventBus {
public:
    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // Stores the handler without a registration id; Register is what game code uses.
    template <typename TEvent, typename THandler>
    HandlerRegistration RegisterHandler(THandler&& handler) {
        std::function<void(const TEvent&)> typed(std::forward<THandler>(handler));
        auto entry = std::make_shared<StoredHandler>();
        entry->key = ++nextHandlerKey;
        entry->call = [typed = std::move(typed)](std::any payload) {
            // The handler sees a copy that lives for exactly its call.
            const TEvent event = std::any_cast<TEvent>(std::move(payload));
            typed(event);
        };
        handlers[std::type_index(typeid(TEvent))].push_back(entry);
        return HandlerRegistration{entry->key};
    }

    // Ids start at 1 and are never reused within a run; 0 therefore means "no registration".
    template <typename TEvent, typename THandler>
    std::uint32_t Register(THandler&& handler) {
        const HandlerRegistration registration = RegisterHandler<TEvent>(std::forward<THandler>(handler));
        const std::uint32_t id = ++nextId;
        registrations.emplace(id, registration);
        return id;
    }

    // Handlers may register, unregister (themselves or others) or clear the whole bus while the
    // dispatch runs: it walks a snapshot taken at its start, skips what was removed meanwhile and
    // holds the running handler until it returns. Handlers added meanwhile hear only later events.
    template <typename TEvent>
    void Dispatch(const TEvent& event) {
        const auto run = handlers.find(std::type_index(typeid(TEvent)));
        if (run == handlers.end()) {
            return;
        }
        const std::vector<std::shared_ptr<StoredHandler>> snapshot = run->second;
        for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) {
            if (!(*entry)->removed) {
                (*entry)->call(std::any(event));
            }
        }
    }

    // False for a null handle or one whose handler is no longer stored.
    bool RemoveHandler(const HandlerRegistration& registration);
    // An id that names no registration (0, or one already removed) is ignored.
    void Unregister(std::uint32_t id);
    // Removes every registration made through Register; the id count goes on.
    void UnregisterAll();
    // Whether the id still names a registration: false for 0 and after Unregister or UnregisterAll.
    bool IsRegistered(std::uint32_t id) const { return registrations.count(id) != 0; }

private:
    struct StoredHandler {
        std::uint64_t key = 0;
        bool removed = false; // tells a dispatch that took a snapshot before the removal
        std::function<void(std::any)> call;
    };

    // Per event type, oldest registration first; dispatch walks it backwards.
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<StoredHandler>>> handlers;
    std::uint32_t nextId = 0;
    std::uint64_t nextHandlerKey = 0;
    std::map<std::uint32_t, HandlerRegistration> registrations;
};

} // namespace quorl
