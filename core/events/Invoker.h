#pragma once

#include <utility>

#include "core/events/GameEvent.h"
#include "engine/base/Callback.h"

namespace EventSystem {

// One registration on the bus. Target is the identity of the registered handler,
// kept only so that a freshly made callback to the same member function of the
// same object finds the registration again on removal.
class Invoker {
public:
    explicit Invoker(engine::CallbackKey target) : target(std::move(target)) {}
    Invoker(const Invoker&) = delete;
    Invoker& operator=(const Invoker&) = delete;
    virtual ~Invoker();

    const engine::CallbackKey& Target() const { return target; }
    virtual void Invoke(const GameEvent& gameEvent) const = 0;

private:
    const engine::CallbackKey target;
};

}  // namespace EventSystem
