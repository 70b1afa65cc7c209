#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

// The live behaviours of one kind in one world (World::Live<T>). A behaviour joins in its
// OnEnable and leaves in its OnDisable, so a system walks exactly the behaviours that are
// active and enabled without scanning the world. Entries stay in attach order (the order of
// World::AllBehaviours), whatever order they are enabled in: walks are deterministic and
// match what a scan of the world would give.
template <typename T>
class LiveList {
public:
    // Repeats do nothing.
    void Add(T& behaviour) {
        const auto it = Position(items_, behaviour);
        if (it == items_.end() || *it != &behaviour) {
            items_.insert(it, &behaviour);
        }
    }
    void Remove(const T& behaviour) {
        const auto it = Position(items_, behaviour);
        if (it != items_.end() && *it == &behaviour) {
            items_.erase(it);
        }
    }
    bool Contains(const T& behaviour) const {
        const auto it = Position(items_, behaviour);
        return it != items_.end() && *it == &behaviour;
    }

    const std::vector<T*>& Items() const { return items_; }
    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

private:
    template <typename Items>
    static auto Position(Items& items, const T& behaviour) {
        return std::lower_bound(
            items.begin(), items.end(), behaviour.AttachOrder(),
            [](const T* b, std::uint64_t order) { return b->AttachOrder() < order; });
    }

    std::vector<T*> items_;
};

// A small number per behaviour kind, so a world finds its list of that kind by index.
std::size_t NextLiveListSlot();
template <typename T>
std::size_t LiveListSlot() {
    static const std::size_t slot = NextLiveListSlot();
    return slot;
}

}  // namespace engine
