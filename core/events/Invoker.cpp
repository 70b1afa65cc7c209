/*
 * The virtual destructor lets the bus free derived invokers through base pointers.
 */
#include "core/events/Invoker.h"

namespace EventSystem {

Invoker::~Invoker() = default;

}  // namespace EventSystem
