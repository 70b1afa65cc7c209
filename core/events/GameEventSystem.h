// core/events: the game's event bus (publish and subscribe by event type) and the events of
// the game flow (level loaded, completed, reload asked, result popups closed).
// Depends on: engine/app.
// Start here (the bus), then DefaultGameEventSystemManager.h (the boot scene's owner of it,
// reached through Instance) and GameEvent.h (what an event is).

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/events/GameEvent.h"
#include "core/events/Invoker.h"
#include "core/events/ParameterlessInvoker.h"
#include "core/events/SpecificInvoker.h"
#include "engine/base/Callback.h"
#include "engine/base/Life.h"

namespace EventSystem {

// A publish-and-subscribe bus keyed by event type. Every operation names the event
// type T itself: a dispatch under T reaches exactly the handlers registered under T,
// whatever the run-time type of the event object.
//
// Handlers run synchronously, in registration order. A handler may dispatch (the
// inner dispatch completes before the outer walk goes on) and may remove handlers,
// itself included: a removal only empties the registration's slot, so positions do
// not move under a running walk, and the emptied slots are compacted away when the
// outermost dispatch ends. Handlers registered during a dispatch of their type are
// first called by the next dispatch. The walk indexes into the list and copies no
// snapshot, so a dispatch allocates nothing.
// Its life token tells a dispatch that a handler has destroyed the bus.
class GameEventSystem : private engine::LifeObject {
public:
    GameEventSystem();
    ~GameEventSystem();
    GameEventSystem(const GameEventSystem&) = delete;
    GameEventSystem& operator=(const GameEventSystem&) = delete;

    template <typename T>
    void AddEventListener(engine::Callback<void(const T&)> handler) {
        CheckEventType<T>();
        Append(typeid(T), std::make_unique<SpecificInvoker<T>>(std::move(handler)));
    }
    template <typename T>
    void AddEventListener(engine::Callback<void()> handler) {
        CheckEventType<T>();
        Append(typeid(T), std::make_unique<ParameterlessInvoker>(std::move(handler)));
    }

    // Removes the first live registration of T whose handler is this one.
    template <typename T>
    void RemoveEventListener(const engine::Callback<void(const T&)>& handler) {
        Remove(typeid(T), handler.Key());
    }
    template <typename T>
    void RemoveEvent(const engine::Callback<void()>& handler) {
        Remove(typeid(T), handler.Key());
    }

    // True when at least one handler was called.
    template <typename T>
    bool Dispatch(const T& gameEvent) {
        CheckEventType<T>();
        return DispatchAs(typeid(T), gameEvent);
    }

    // Drops every registration of every type. During a dispatch the slots are
    // emptied at once (the running walk calls nobody else) and compacted at its end.
    void Clear();

    // The length of T's list, emptied slots that wait for compaction included.
    template <typename T>
    int SlotCount() const {
        return SlotCountOf(typeid(T));
    }

private:
    // A registration; an empty slot keeps its invoker alive until compaction,
    // because the handler being run may be the one that emptied it.
    struct Slot {
        std::unique_ptr<Invoker> invoker;
        bool empty = false;
    };
    using InvokerList = std::vector<Slot>;

    template <typename T>
    static void CheckEventType() {
        static_assert(std::is_base_of_v<GameEvent, T>, "bus events derive from GameEvent");
    }

    void Append(std::type_index type, std::unique_ptr<Invoker> invoker);
    void Remove(const std::type_info& type, const engine::CallbackKey& target);
    bool DispatchAs(const std::type_info& type, const GameEvent& gameEvent);
    void Compact();
    int SlotCountOf(std::type_index type) const;
    // The list of a type, or null when the type has none yet.
    InvokerList* Find(const std::type_info& type);

    // Node-based: a list's address stays put while other types are added.
    std::unordered_map<std::type_index, InvokerList> handlers;
    // The lists with emptied slots, each once.
    std::vector<InvokerList*> toRemove;
    int dispatchingCounter = 0;

    // Hashing a type index hashes the type's name, which costs as much as calling a
    // few handlers. A small cache keyed by the type_info's address comes first; a
    // miss (or a second type_info object for the same type) just takes the map.
    struct CachedList {
        const std::type_info* type = nullptr;
        InvokerList* list = nullptr;
    };
    static constexpr std::size_t kCacheSize = 8;
    std::array<CachedList, kCacheSize> lookupCache{};
};

}  // namespace EventSystem
