#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Behaviour.h"

namespace engine {

namespace detail {

inline constexpr unsigned kKindSlotBits = 6;
inline constexpr std::size_t kKindSlots = std::size_t{1} << kKindSlotBits;

// The slot of a type: its record's address times the golden ratio, top bits (Fibonacci
// hashing), so that records a few bytes apart spread over the whole table.
inline std::size_t SlotOf(const std::type_info* type) {
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kKindSlotBits));
}

// Whether behaviours of a dynamic type are a T, for the types seen lately: a small table with
// one slot per hash of the type's identity, a new type taking over its slot.
template <typename T>
struct KindMemo {
    struct Slot {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    static inline std::array<Slot, kKindSlots> slots{};
};

}  // namespace detail

// dynamic_cast<T*>(behaviour), the answer for each dynamic type remembered. The walks over
// every behaviour of many objects each frame (GetBehaviour, the UI's layout, hit tests and
// painting) then pay one compare where a failing dynamic_cast compares type names all along
// the class tree. Whether a class is a T never changes, and a T that derives from Behaviour
// is reached from it by a static_cast; any other T takes the dynamic_cast.
template <typename T>
T* BehaviourCast(Behaviour* behaviour) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (!std::is_base_of_v<Behaviour, Plain>) {
        return dynamic_cast<T*>(behaviour);
    } else {
        if (behaviour == nullptr) {
            return nullptr;
        }
        const std::type_info* type = &typeid(*behaviour);
        auto& slot = detail::KindMemo<Plain>::slots[detail::SlotOf(type)];
        if (slot.type != type) {
            slot.type = type;
            slot.is = dynamic_cast<Plain*>(behaviour) != nullptr;
        }
        return slot.is ? static_cast<T*>(behaviour) : nullptr;
    }
}

}  // namespace engine
