#include "engine/base/Service.h"

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"

namespace engine {

void FailService(const char* name, const char* problem) {
    // The reason must reach the terminal even in a test that muted the log.
    Log::SetEcho(true);
    Log::Error(std::string(name) + ": " + problem);
    std::abort();
}

}  // namespace engine
