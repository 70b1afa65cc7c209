#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's log. Every line goes to stderr (unless muted) and is kept in
// memory, so tests can read what the game wrote.
enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    static const std::vector<LogLine>& Lines();
    // The error lines only, in order.
    static std::vector<std::string> Errors();
    static bool Contains(std::string_view fragment);
    static void Clear();
    // Stops echoing to stderr (tests that expect errors keep their output clean).
    static void SetEcho(bool echo);

private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace engine
