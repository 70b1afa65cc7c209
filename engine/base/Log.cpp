/*
 * Keeps one process-wide list of log lines and an echo switch in a single static state. Info,
 * Warning and Error pass through Write, which trims, stores and then echoes to stderr. The queries
 * scan only the lines still kept, so old entries may be gone.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {

namespace {

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
};

// Built on first use, so static initialisers elsewhere can already log.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}

// Keeps the in-memory log bounded on long runs; tests read recent lines only.
constexpr std::size_t kMaxLines = 10000;

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // At 10000 lines the oldest 5000 go at once, which keeps the costly shift rare; 5001 remain
    // after the append.
    if (state.lines.size() >= kMaxLines) {
        state.lines.erase(state.lines.begin(), state.lines.begin() + kMaxLines / 2);
    }
    state.lines.push_back({level, std::string(text)});
    if (state.echo) {
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()),
                     text.data());
    }
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

// Refers to the live list, so a later write or Clear changes what the caller sees.
const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}

std::vector<std::string> Log::Errors() {
    std::vector<std::string> errors;
    for (const LogLine& line : State().lines) {
        if (line.level == LogLevel::Error) {
            errors.push_back(line.text);
        }
    }
    return errors;
}

bool Log::Contains(std::string_view fragment) {
    for (const LogLine& line : State().lines) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Log::Clear() {
    State().lines.clear();
}
void Log::SetEcho(bool echo) {
    State().echo = echo;
}

}  // namespace engine
