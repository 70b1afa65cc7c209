#include "core/events/GameEventSystem.h"

#include <algorithm>

namespace EventSystem {

GameEventSystem::GameEventSystem() = default;

GameEventSystem::~GameEventSystem() = default;

void GameEventSystem::Append(std::type_index type, std::unique_ptr<Invoker> invoker) {
    handlers[type].push_back(Slot{std::move(invoker), false});
}

GameEventSystem::InvokerList* GameEventSystem::Find(const std::type_info& type) {
    CachedList& cached =
        lookupCache[(reinterpret_cast<std::uintptr_t>(&type) / alignof(std::type_info)) %
                    kCacheSize];
    if (cached.type == &type) {
        return cached.list;
    }
    const auto it = handlers.find(type);
    if (it == handlers.end()) {
        return nullptr;
    }
    cached = CachedList{&type, &it->second};
    return cached.list;
}

void GameEventSystem::Remove(const std::type_info& type, const engine::CallbackKey& target) {
    InvokerList* found = Find(type);
    if (found == nullptr) {
        return;
    }
    InvokerList& list = *found;
    for (Slot& slot : list) {
        if (!slot.empty && slot.invoker->Target() == target) {
            slot.empty = true;
            if (std::find(toRemove.begin(), toRemove.end(), &list) == toRemove.end()) {
                toRemove.push_back(&list);
            }
            return;
        }
    }
}

bool GameEventSystem::DispatchAs(const std::type_info& type, const GameEvent& gameEvent) {
    // Leaves the nesting depth right (and compacts) even if a handler throws; touches
    // nothing once a handler has destroyed the bus.
    struct Depth {
        GameEventSystem& bus;
        std::shared_ptr<engine::LifeToken> life;
        explicit Depth(GameEventSystem& bus) : bus(bus), life(bus.Life()) {
            ++bus.dispatchingCounter;
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        ~Depth() {
            if (!life->alive) {
                return;
            }
            --bus.dispatchingCounter;
            if (bus.dispatchingCounter == 0 && !bus.toRemove.empty()) {
                bus.Compact();
            }
        }
    } depth(*this);
    bool handled = false;
    if (InvokerList* found = Find(type)) {
        InvokerList& list = *found;
        // The length at the start: registrations added by a handler wait for the
        // next dispatch. Index access, because an addition may move the slots.
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Slot& slot = list[i];
            if (slot.empty) {
                continue;
            }
            const Invoker* invoker = slot.invoker.get();
            invoker->Invoke(gameEvent);
            handled = true;
            if (!depth.life->alive) {
                break;  // the handler destroyed the bus, and the list with it
            }
        }
    }
    return handled;
}

void GameEventSystem::Compact() {
    for (InvokerList* list : toRemove) {
        list->erase(
            std::remove_if(list->begin(), list->end(), [](const Slot& slot) { return slot.empty; }),
            list->end());
    }
    toRemove.clear();
}

void GameEventSystem::Clear() {
    if (dispatchingCounter > 0) {
        // A walk is running over these lists: empty every slot instead, so the rest
        // of the walk calls nobody, and let the compaction at its end drop them.
        toRemove.clear();
        for (auto& [type, list] : handlers) {
            for (Slot& slot : list) {
                slot.empty = true;
            }
            toRemove.push_back(&list);
        }
        return;
    }
    toRemove.clear();
    handlers.clear();
    lookupCache = {};
}

int GameEventSystem::SlotCountOf(std::type_index type) const {
    const auto it = handlers.find(type);
    return it == handlers.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace EventSystem
