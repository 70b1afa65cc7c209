#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The whole of a file, its bytes as they are. Nothing when the file cannot be read: a
// missing or unreadable file, or a folder (which would otherwise open and read as empty
// text); `why`, when given, then says which, in words fit for a message.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* why = nullptr);

}  // namespace engine
