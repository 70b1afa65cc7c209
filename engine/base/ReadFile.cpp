/*
 * Loads a whole file into a string in binary mode, returning nothing and an optional reason on
 * failure.
 */
#include "engine/base/ReadFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// Lets each failure path set the reason and return the empty result in one statement.
std::optional<std::string> Fail(std::string* why, std::string reason) {
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return std::nullopt;
}

std::string SystemReason(const char* fallback) {
    return errno != 0 ? std::strerror(errno) : fallback;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* why) {
    std::error_code ignored;
    // The error_code overload doesn't throw; a missing path yields false here and fails at the
    // open below.
    if (std::filesystem::is_directory(path, ignored)) {
        return Fail(why, "it is a folder");
    }
    // Cleared so that SystemReason can't report an error left by an earlier call.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Fail(why, SystemReason("it cannot be opened"));
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        return Fail(why, SystemReason("it cannot be read"));
    }
    return std::move(text).str();
}

}  // namespace engine
