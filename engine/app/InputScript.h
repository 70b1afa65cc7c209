#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// What a 'wait' waits for: an object shown, an object gone, or a stored value reached.
struct ScriptCondition {
    enum class Kind { Active, Inactive, Store };
    // Comparisons of a stored value with the script's: numbers compare as numbers, text only
    // by '=' and '!='.
    enum class Compare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
    Kind kind = Kind::Active;
    // The object's name, or the store's key.
    std::string name;
    Compare compare = Compare::Equal;
    std::string value;
    // The value read as a number, when it is one.
    bool numeric = false;
    double number = 0.0;
};

// A timed input event of a script: '<frame> down X Y', 'move X Y', 'up', 'key NAME',
// 'text CHARS' (typed into the focused field), 'clipboard TEXT' (the system clipboard's new
// content) or 'quit'. Frames count from 1, the first frame of the run. Text and clipboard take
// the rest of the line after one blank, blanks and '#' included, so that JSON and sentences
// pass whole.
//
// Events that name what they mean: 'tap NAME [N]' taps the N-th active object of that name
// that shows on the screen, where it shows this frame; 'walk NAME [N]' steers the game's runner to
// it with the joystick; 'wait active NAME', 'wait inactive NAME' and 'wait store KEY OP VALUE' hold
// the script until the condition holds. Walks and waits give up after `within` frames, and while
// one is under way the script's frames stand still: the lines after it keep their distances to it.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, Key, Text, Clipboard, Quit, Tap, Walk, Wait };
    // A minute of play.
    static constexpr std::int64_t kDefaultWithin = 3600;
    std::int64_t frame = 0;
    Kind kind = Kind::Quit;
    glm::vec2 position{0.0f};
    std::string key;
    // The characters of a text event, the content of a clipboard event.
    std::string text;
    // What a tap or a walk aims at: the object named `target` (or a copy of a template so
    // named), the `index`-th of those active (a tap: of those on the screen), counted from 1
    // in scene order.
    std::string target;
    int index = 1;
    ScriptCondition condition;
    std::int64_t within = kDefaultWithin;
    int line = 0;
};

struct InputScript {
    std::vector<ScriptEvent> events;  // in frame order, file order within a frame
    std::string error;                // "line N: ..." for the first malformed line

    static InputScript Parse(const std::string& text);
    static InputScript Load(const std::string& path);
};

}  // namespace engine
