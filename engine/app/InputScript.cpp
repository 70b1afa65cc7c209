/*
 * Turns the text of an input script into a list of events ordered by frame. Load reads the file
 * and passes its text to Parse, which takes one line at a time: it splits the line into words,
 * checks the frame number, then lets the event word choose how the arguments are read. The small
 * helpers each recognise one piece of the grammar and report a plain false, which Parse turns into
 * a message with the line number. The first malformed line ends the parse, leaving the events
 * before it in the list, unsorted.
 */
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

// Whole numbers: frames, counts, stored integers.
template <typename T>
bool ParseWhole(const std::string& text, T& out) {
    // from_chars stops at the first character that does not fit, so comparing ptr with end is what
    // refuses "5x" or "2.5". out may have been written even then.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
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
    // Example: in "5 text hi" the frame ends at 1, the event word starts at 2 and at becomes 6,
    // the blank after it; the rest from 7 is "hi". Further blanks belong to the argument, so "5
    // text  hi" gives " hi".
    const std::size_t frameEnd = raw.find_first_of(kBlanks, raw.find_first_not_of(kBlanks));
    const std::size_t at = raw.find_first_not_of(kBlanks, frameEnd) + event.size();
    std::string rest = at < raw.size() ? raw.substr(at + 1) : std::string();
    // getline has removed the newline, but a file with CRLF line ends still leaves a '\r'.
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) {
        rest.pop_back();
    }
    return rest;
}

// Parse asks this twice, when splitting the line and when choosing the event. A new word added
// here also needs its own kind there, where whatever is not "text" becomes Clipboard.
bool TakesRestOfLine(const std::string& event) {
    return event == "text" || event == "clipboard";
}

// Takes a trailing 'within FRAMES' off the arguments; false when it is there but malformed.
bool TakeWithin(std::vector<std::string>& args, std::int64_t& within) {
    // With no 'within' in the last place but one, within keeps its default. "Door 2 within 600"
    // sets it to 600 and leaves "Door 2" for the next helper.
    if (args.size() < 2 || args[args.size() - 2] != "within") {
        return true;
    }
    if (!ParseWhole(args.back(), within) || within < 1) {
        return false;
    }
    args.resize(args.size() - 2);
    return true;
}

// 'NAME [N]' of a tap or a walk; false when malformed.
bool ParseTarget(const std::vector<std::string>& args, ScriptEvent& event) {
    // A name is a single word: in "Big Door" the second word is read as the index and fails.
    // Without an index the event keeps its default of 1.
    if (args.empty() || args.size() > 2) {
        return false;
    }
    event.target = args[0];
    return args.size() == 1 || (ParseWhole(args[1], event.index) && event.index >= 1);
}

bool ParseCompare(const std::string& word, ScriptCondition::Compare& out) {
    using C = ScriptCondition::Compare;
    // Whole words are compared, so "<" cannot match "<=" and the order of the table does not
    // matter.
    static const std::pair<const char*, C> kCompares[] = {
        {"=", C::Equal},        {"!=", C::NotEqual}, {"<", C::Less},
        {"<=", C::LessOrEqual}, {">", C::Greater},   {">=", C::GreaterOrEqual}};
    for (const auto& [name, compare] : kCompares) {
        if (word == name) {
            out = compare;
            return true;
        }
    }
    return false;
}

// 'active NAME', 'inactive NAME' or 'store KEY OP VALUE'; false when malformed.
bool ParseCondition(const std::vector<std::string>& args, ScriptCondition& out) {
    if (args.size() == 2 && (args[0] == "active" || args[0] == "inactive")) {
        out.kind =
            args[0] == "active" ? ScriptCondition::Kind::Active : ScriptCondition::Kind::Inactive;
        out.name = args[1];
        return true;
    }
    if (args.size() == 4 && args[0] == "store" && ParseCompare(args[2], out.compare)) {
        out.kind = ScriptCondition::Kind::Store;
        out.name = args[1];
        out.value = args[3];
        std::int64_t whole = 0;
        float fraction = 0.0f;
        // Whole numbers are tried first because float would round large ones: 16777217 stays exact
        // this way but would become 16777216 as a float. A value that is neither stays text, with
        // numeric false.
        if (ParseWhole(out.value, whole)) {
            out.numeric = true;
            out.number = static_cast<double>(whole);
        } else if (ParseFloat(out.value, fraction)) {
            out.numeric = true;
            out.number = fraction;
        }
        return true;
    }
    return false;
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
            // Reads two words at most, just enough to learn whether the event takes the rest of
            // its line; such a line must keep its '#' and its blanks. Other lines are split again
            // below once the comment is cut, so "10 tap Door # open" yields three words.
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
        // Blank lines, and lines with nothing left after the cut, still count in lineNumber, so
        // messages match the file.
        if (w.empty()) {
            continue;
        }
        ScriptEvent event;
        event.line = lineNumber;
        if (!ParseWhole(w[0], event.frame) || event.frame < 1) {
            script.error = Fail(lineNumber, "a line starts with its frame number (1 or more)");
            return script;
        }
        // The subtraction and the w.begin() + 2 below rely on this check, as both need at least
        // two words.
        if (w.size() < 2) {
            script.error = Fail(lineNumber, "the frame number must be followed by an event");
            return script;
        }
        const std::string& name = w[1];
        const auto args = w.size() - 2;
        std::vector<std::string> rest(w.begin() + 2, w.end());
        if (name == "down" || name == "move") {
            event.kind = name == "down" ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Move;
            // The count is tested first, which keeps w[2] and w[3] within the vector.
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
            // An empty clipboard is a valid content to set, but typing nothing is refused.
            if (event.kind == ScriptEvent::Kind::Text && event.text.empty()) {
                script.error = Fail(lineNumber, "'text' takes the characters to type");
                return script;
            }
        } else if (name == "tap") {
            event.kind = ScriptEvent::Kind::Tap;
            if (!ParseTarget(rest, event)) {
                script.error = Fail(lineNumber,
                                    "'tap' takes an object's name and maybe which "
                                    "of those so named: NAME [N]");
                return script;
            }
        } else if (name == "walk") {
            event.kind = ScriptEvent::Kind::Walk;
            // The limit has to come off first: ParseTarget accepts two words at most, so "Door
            // within 600" would fail with it still there.
            if (!TakeWithin(rest, event.within) || !ParseTarget(rest, event)) {
                script.error = Fail(lineNumber,
                                    "'walk' takes an object's name, maybe which of "
                                    "those so named, maybe a limit: NAME [N] "
                                    "[within FRAMES]");
                return script;
            }
        } else if (name == "wait") {
            event.kind = ScriptEvent::Kind::Wait;
            // The same order matters here, since ParseCondition tells its forms apart by an exact
            // count of two or four words.
            if (!TakeWithin(rest, event.within) || !ParseCondition(rest, event.condition)) {
                script.error = Fail(lineNumber,
                                    "'wait' takes 'active NAME', 'inactive NAME' or "
                                    "'store KEY OP VALUE' (OP one of = != < <= > "
                                    ">=), maybe then 'within FRAMES'");
                return script;
            }
        } else {
            script.error = Fail(lineNumber, "unknown event '" + name + "'");
            return script;
        }
        script.events.push_back(event);
    }
    // Lines may be written in any frame order. The sort must be stable, so that a 'down' and an
    // 'up' on the same frame keep their order in the file.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

// An unreadable file gives a script with no events and a message that names the path instead of a
// line.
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
