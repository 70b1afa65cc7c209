/*
 * Adapts a handler without parameters to the bus's call by dropping the event.
 */
#include "core/events/ParameterlessInvoker.h"

#include <utility>

namespace EventSystem {

// The base is initialised first, so the key is read before the handler is moved from.
ParameterlessInvoker::ParameterlessInvoker(HandlerType handler)
    : Invoker(handler.Key()), Handler(std::move(handler)) {}

void ParameterlessInvoker::Invoke(const GameEvent& /*gameEvent*/) const {
    Handler();
}

}  // namespace EventSystem
