#pragma once

#include <utility>

#include "core/events/Invoker.h"
#include "engine/base/Callback.h"

namespace EventSystem {

// A registration whose handler takes the event as a T. The bus only hands it
// events dispatched under T, so the downcast is safe.
template <typename T>
class SpecificInvoker final : public Invoker {
public:
    using HandlerType = engine::Callback<void(const T&)>;

    explicit SpecificInvoker(HandlerType handler)
        : Invoker(handler.Key()), Handler(std::move(handler)) {}

    void Invoke(const GameEvent& gameEvent) const override {
        Handler(static_cast<const T&>(gameEvent));
    }

    const HandlerType Handler;
};

}  // namespace EventSystem
