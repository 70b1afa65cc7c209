/*
 * Pairs the leak checker's disable and enable calls with a scope; without the address sanitizer
 * both bodies are empty.
 */
#include "engine/base/DriverAllocationsIgnored.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

DriverAllocationsIgnored::DriverAllocationsIgnored() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
}

DriverAllocationsIgnored::~DriverAllocationsIgnored() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

}  // namespace engine
