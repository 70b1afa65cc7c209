#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Behaviour.h"

namespace engine {

namespace detail {

// Whether behaviours of a dynamic type are a T, for the types seen lately: a small table with
// one slot per hash of the type's identity, a new type taking over its slot.
template <typename T>
struct KindMemo {
    struct Slot {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    static constexpr std::size_t kSlots = 64;
    static inline std::array<Slot, kSlots> slots{};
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
        auto& slot = detail::KindMemo<Plain>::slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) %
                                                    detail::KindMemo<Plain>::kSlots];
        if (slot.type != type) {
            slot.type = type;
            slot.is = dynamic_cast<Plain*>(behaviour) != nullptr;
        }
        return slot.is ? static_cast<T*>(behaviour) : nullptr;
    }
}

}  // namespace engine
