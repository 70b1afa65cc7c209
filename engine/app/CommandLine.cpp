/*
 * Turns the game's command-line words into a CommandLine value and holds the help text for them.
 * The argv form of Parse gathers the words as strings and hands them to the vector form, which
 * walks them left to right and converts values with the number helpers. The first problem becomes
 * a message in error and ends the walk, so later options stay unread and a caller has to look at
 * error before using the fields. Rules that tie two options together are tested after the walk.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <optional>

#include "engine/base/FloatText.h"

namespace engine {

namespace {

// Succeeds only when the number uses up the whole text: "12" passes, while "12x", " 12", "+12" and
// an empty text fail, as does a value too large for T. On "12x" out already holds 12, so callers
// must go by the result and not by out.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Overload resolution prefers this non-template form for float. A failed read leaves out as it
// was.
bool ParseNumber(const std::string& text, float& out) {
    const std::optional<float> value = ReadFloat(text);
    out = value.value_or(out);
    return value.has_value();
}

// Splits at the first 'x': "720x1280" gives "720" and "1280". A second 'x' ends up in the height's
// text and makes it fail. Both sides must lie in 1 to 16384, and width may already be overwritten
// when the height is refused.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

// The defaults and limits quoted here are typed by hand, so a change to the field initialisers or
// to a check in Parse has to be repeated in this text.
const char* CommandLine::Usage() {
    return "usage: zipwell [options]\n"
           "  --headless          run with no window and no GL\n"
           "  --size WxH          window or screen size in pixels (default 720x1280)\n"
           "  --frames N          run N frames, then quit (0, the default: until the\n"
           "                      player quits; a script's 'quit' ends a run sooner)\n"
           "  --script FILE       drive the game from an input script\n"
           "  --data-dir DIR      where the preference store lives\n"
           "                      (default $XDG_DATA_HOME/zipwell)\n"
           "  --dump-prefs FILE   write the whole store as JSON at exit\n"
           "  --dump-scene FILE   write every scene object as JSON at exit\n"
           "  --dump-clipboard FILE  write the clipboard's text at exit\n"
           "  --screenshot FILE   save the last frame as PNG at exit (windowed)\n"
           "  --seed N            seed of every random choice (default 1)\n"
           "  --scene NAME        start with this scene instead of the boot scene\n"
           "                      (Showcase: the engine showcase)\n"
           "  --debug             developer mode: the debug menu (its corner button and the\n"
           "                      backquote key) and the cheat keys (R resets progress!)\n"
           "  --scene-scale S     draw the 3D scene at S (0.25 to 1) of the screen's size, the\n"
           "                      UI at full size; auto (default): full size unless frames\n"
           "                      keep running late, then half\n"
           "  --mute              no sound this run (the sound button's setting stays)\n"
           "  --autopilot         the game plays itself, as a player would, by touches;\n"
           "                      it fails the run when it makes no progress for a minute\n"
           "  --balance-out FILE  with --autopilot: a CSV of the play (samples, moments)\n"
           "  --help              show this text\n"
           "\n"
           "Input script: one event per line, '<frame> <event> <args>':\n"
           "  <frame> down X Y | move X Y | up | key NAME | text CHARS | clipboard TEXT | quit\n"
           "  ('#' starts a comment, except in the rest of the line that text and clipboard take)\n"
           "  X and Y are pixels from the bottom-left corner.\n";
}

CommandLine CommandLine::Parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Parse(args);
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
        const std::string& arg = args[i];
        // Takes the word after the option and moves i onto it, so the loop does not read that word
        // as an option. arg still refers to the option itself, which is why the messages can name
        // it. Branches that need no conversion ignore the result, since error alone ends the loop.
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                cl.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            // An empty name would quietly mean "none" (the real store, no script, no dump).
            if (out.empty()) {
                cl.error = arg + " needs a value, not an empty one";
                return false;
            }
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--debug") {
            cl.debug = true;
        } else if (arg == "--mute") {
            cl.mute = true;
        } else if (arg == "--autopilot") {
            cl.autopilot = true;
        } else if (arg == "--balance-out") {
            value(cl.balanceOut);
        } else if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--size") {
            // The && keeps the lambda's own message when the value is missing, because the format
            // check then never runs.
            if (value(text) && !ParseSize(text, cl.width, cl.height)) {
                cl.error = "--size wants WxH, for example 720x1280, not '" + text + "'";
            }
        } else if (arg == "--frames") {
            // The signed parse accepts "-5", so negatives need their own test; 0 is allowed and
            // means no limit.
            if (value(text) && (!ParseNumber(text, cl.frames) || cl.frames < 0)) {
                cl.error = "--frames wants a whole number of frames, not '" + text + "'";
            }
        } else if (arg == "--seed") {
            // The seed is unsigned, so the parse itself refuses a minus sign.
            if (value(text) && !ParseNumber(text, cl.seed)) {
                cl.error = "--seed wants a whole number, not '" + text + "'";
            }
        } else if (arg == "--scene-scale") {
            if (value(text)) {
                // Reset first, so that a later "auto" also undoes an earlier number: after
                // "--scene-scale 0.5 --scene-scale auto" the scale is 0 again.
                cl.sceneScale = 0.0f;
                if (text != "auto" && (!ParseNumber(text, cl.sceneScale) ||
                                       !(cl.sceneScale >= 0.25f && cl.sceneScale <= 1.0f))) {
                    cl.error =
                        "--scene-scale wants auto or a number from 0.25 to 1, not '" + text + "'";
                }
            }
        } else if (arg == "--script") {
            value(cl.script);
        } else if (arg == "--data-dir") {
            value(cl.dataDir);
        } else if (arg == "--dump-prefs") {
            value(cl.dumpPrefs);
        } else if (arg == "--dump-scene") {
            value(cl.dumpScene);
        } else if (arg == "--dump-clipboard") {
            value(cl.dumpClipboard);
        } else if (arg == "--scene") {
            value(cl.scene);
        } else if (arg == "--screenshot") {
            value(cl.screenshot);
        } else {
            cl.error = "unknown option '" + arg + "'";
        }
    }
    // Checked here because the two options may come in either order. A non-empty string proves
    // that the option was given, as empty values are refused above.
    if (cl.error.empty() && cl.autopilot && !cl.script.empty()) {
        cl.error = "--autopilot plays by itself and takes no --script";
    } else if (cl.error.empty() && !cl.balanceOut.empty() && !cl.autopilot) {
        cl.error = "--balance-out needs --autopilot";
    }
    return cl;
}

}  // namespace engine
