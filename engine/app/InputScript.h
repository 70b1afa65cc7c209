#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A timed input event of a script: '<frame> down X Y', 'move X Y', 'up', 'key NAME',
// 'text CHARS' (typed into the focused field), 'clipboard TEXT' (the system clipboard's new
// content) or 'quit'. Frames count from 1, the first frame of the run. Text and clipboard take
// the rest of the line after one blank, blanks and '#' included, so that JSON and sentences
// pass whole.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, Key, Text, Clipboard, Quit };
    std::int64_t frame = 0;
    Kind kind = Kind::Quit;
    glm::vec2 position{0.0f};
    std::string key;
    // The characters of a text event, the content of a clipboard event.
    std::string text;
    int line = 0;
};

struct InputScript {
    std::vector<ScriptEvent> events;  // in frame order, file order within a frame
    std::string error;                // "line N: ..." for the first malformed line

    static InputScript Parse(const std::string& text);
    static InputScript Load(const std::string& path);
};

}  // namespace engine
