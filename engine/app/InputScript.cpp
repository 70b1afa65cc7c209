#include "engine/app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>

#include "engine/base/FloatText.h"
#include "engine/base/ReadFile.h"

namespace engine {

namespace {

// Pixel coordinates: finite numbers only, as no screen has "nan" or "inf".
bool ParseFloat(const std::string& text, float& out) {
    const std::optional<float> value = ReadFloat(text);
    out = value.value_or(out);
    return value.has_value();
}

std::string Fail(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// The part of a raw line after its frame, its event word and one blank: the argument of the
// events that take the rest of the line. Empty when the line ends at the event word.
// The line has been split into words already, so the frame and the event word are there.
std::string RestOfLine(const std::string& raw, const std::string& event) {
    // What the word split takes for blanks.
    constexpr const char* kBlanks = " \t\n\v\f\r";
    const std::size_t frameEnd = raw.find_first_of(kBlanks, raw.find_first_not_of(kBlanks));
    const std::size_t at = raw.find_first_not_of(kBlanks, frameEnd) + event.size();
    std::string rest = at < raw.size() ? raw.substr(at + 1) : std::string();
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) {
        rest.pop_back();
    }
    return rest;
}

bool TakesRestOfLine(const std::string& event) {
    return event == "text" || event == "clipboard";
}

}  // namespace

InputScript InputScript::Parse(const std::string& text) {
    InputScript script;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        lineNumber++;
        const std::string whole = raw;
        std::vector<std::string> w;
        {
            std::istringstream words(raw);
            for (std::string word; w.size() < 2 && words >> word;) {
                w.push_back(word);
            }
        }
        if (w.size() < 2 || !TakesRestOfLine(w[1])) {
            const auto hash = raw.find('#');
            if (hash != std::string::npos) {
                raw.erase(hash);
            }
            w.clear();
            std::istringstream words(raw);
            for (std::string word; words >> word;) {
                w.push_back(word);
            }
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
        } else if (TakesRestOfLine(name)) {
            event.kind = name == "text" ? ScriptEvent::Kind::Text : ScriptEvent::Kind::Clipboard;
            event.text = RestOfLine(whole, name);
            if (event.kind == ScriptEvent::Kind::Text && event.text.empty()) {
                script.error = Fail(lineNumber, "'text' takes the characters to type");
                return script;
            }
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
    std::string why;
    const std::optional<std::string> text = ReadFile(path, &why);
    if (!text) {
        InputScript script;
        script.error = "cannot read script '" + path + "' (" + why + ")";
        return script;
    }
    return Parse(*text);
}

}  // namespace engine
