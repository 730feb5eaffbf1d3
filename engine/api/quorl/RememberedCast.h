#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <typeinfo>
#include <vector>

namespace quorl {

// std::dynamic_pointer_cast<T>, with the answer remembered for each kind of object met: the
// library's cast walks the class tree and compares type names at every call, and the engine asks
// every object for its sprites, scripts and bodies every frame. An object's kind is its dynamic
// type and where in it the pointer's `From` part lies; where T lies in such an object, if at all,
// never changes.
template <typename T, typename From>
std::shared_ptr<T> RememberedCast(const std::shared_ptr<From>& pointer) {
    if (!pointer) {
        return nullptr;
    }
    struct Kind {
        const std::type_info* type;
        std::ptrdiff_t fromOffset;
        std::optional<std::ptrdiff_t> targetOffset;
    };
    // One list per target type and thread, of the kinds asked about so far: a handful.
    thread_local std::vector<Kind> known;

    const auto* whole = static_cast<const std::byte*>(dynamic_cast<const void*>(pointer.get()));
    const auto* from = reinterpret_cast<const std::byte*>(pointer.get());
    const std::type_info* type = &typeid(*pointer);
    const std::ptrdiff_t fromOffset = from - whole;
    for (const Kind& kind : known) {
        if (kind.type == type && kind.fromOffset == fromOffset) {
            if (!kind.targetOffset) {
                return nullptr;
            }
            auto* target = const_cast<std::byte*>(whole + *kind.targetOffset);
            return std::shared_ptr<T>(pointer, std::launder(reinterpret_cast<T*>(target)));
        }
    }
    std::shared_ptr<T> match = std::dynamic_pointer_cast<T>(pointer);
    std::optional<std::ptrdiff_t> targetOffset;
    if (match) {
        targetOffset = reinterpret_cast<const std::byte*>(match.get()) - whole;
    }
    known.push_back({type, fromOffset, targetOffset});
    return match;
}

} // namespace quorl
