#pragma once

#include "core/events/Invoker.h"
#include "engine/base/Callback.h"

namespace EventSystem {

// A registration whose handler does not look at the event.
class ParameterlessInvoker final : public Invoker {
public:
    using HandlerType = engine::Callback<void()>;

    explicit ParameterlessInvoker(HandlerType handler);

    void Invoke(const GameEvent& gameEvent) const override;

    const HandlerType Handler;
};

}  // namespace EventSystem
