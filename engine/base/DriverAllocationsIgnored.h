#pragma once

namespace engine {

// While one lives, allocations are not reported as leaks by the address sanitizer. The GL
// driver (and SDL's system libraries) keep some memory for the whole process, and the
// driver is unloaded before the leak checker looks, so those cannot even be named: they
// are not the engine's leaks. Wrap only calls into the driver that set things up.
class DriverAllocationsIgnored {
public:
    DriverAllocationsIgnored();
    ~DriverAllocationsIgnored();
    DriverAllocationsIgnored(const DriverAllocationsIgnored&) = delete;
    DriverAllocationsIgnored& operator=(const DriverAllocationsIgnored&) = delete;
};

}  // namespace engine
