#include "engine/app/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Pixel coordinates: from_chars also takes "nan" and "inf", which no screen has.
bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::string Fail(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text) {
    InputScript script;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        lineNumber++;
        const auto hash = raw.find('#');
        if (hash != std::string::npos) {
            raw.erase(hash);
        }
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        if (w.empty()) {
            continue;
        }
        ScriptEvent event;
        event.line = lineNumber;
        const char* end = w[0].data() + w[0].size();
        const auto [ptr, ec] = std::from_chars(w[0].data(), end, event.frame);
        if (ec != std::errc() || ptr != end || event.frame < 1) {
            script.error = Fail(lineNumber, "a line starts with its frame number (1 or more)");
            return script;
        }
        if (w.size() < 2) {
            script.error = Fail(lineNumber, "the frame number must be followed by an event");
            return script;
        }
        const std::string& name = w[1];
        const auto args = w.size() - 2;
        if (name == "down" || name == "move") {
            event.kind = name == "down" ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Move;
            if (args != 2 || !ParseFloat(w[2], event.position.x) ||
                !ParseFloat(w[3], event.position.y)) {
                script.error = Fail(lineNumber, "'" + name + "' takes two numbers: X Y");
                return script;
            }
        } else if (name == "up" || name == "quit") {
            event.kind = name == "up" ? ScriptEvent::Kind::Up : ScriptEvent::Kind::Quit;
            if (args != 0) {
                script.error = Fail(lineNumber, "'" + name + "' takes no arguments");
                return script;
            }
        } else if (name == "key") {
            event.kind = ScriptEvent::Kind::Key;
            if (args != 1) {
                script.error = Fail(lineNumber, "'key' takes one key name");
                return script;
            }
            event.key = w[2];
        } else {
            script.error = Fail(lineNumber, "unknown event '" + name + "'");
            return script;
        }
        script.events.push_back(event);
    }
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    InputScript script;
    std::error_code ignored;
    // A folder opens like a file here and reads as nothing: an empty script, silently.
    if (std::filesystem::is_directory(path, ignored)) {
        script.error = "cannot read script '" + path + "' (it is a folder)";
        return script;
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        script.error = "cannot read script '" + path + "' (" + std::strerror(errno) + ")";
        return script;
    }
    std::stringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        script.error = "cannot read script '" + path + "' (" + std::strerror(errno) + ")";
        return script;
    }
    return Parse(text.str());
}

}  // namespace engine
