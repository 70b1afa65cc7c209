// Input scripts (--script): any text parses to events in frame order, or to one error naming a
// line, never both.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/InputScript.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    // The string is built from pointer and size, so zero bytes inside the input reach the parser
    // instead of cutting the text short.
    const engine::InputScript script =
        engine::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!script.error.empty()) {
        fuzz::Check(script.error.rfind("line ", 0) == 0, "an error names its line");
        return 0;
    }
    // Starting at 1 lets one comparison cover both rules: a first event at frame 0 aborts, and so
    // does a step back. Equal frames pass, so 1, 4, 4 is accepted and 4, 3 is not.
    std::int64_t frame = 1;
    for (const engine::ScriptEvent& event : script.events) {
        fuzz::Check(event.frame >= frame, "events come in frame order from frame 1");
        frame = event.frame;
        fuzz::Check(std::isfinite(event.position.x) && std::isfinite(event.position.y),
                    "pointer positions are finite");
        fuzz::Check(event.kind != engine::ScriptEvent::Kind::Key || !event.key.empty(),
                    "a key event names its key");
    }
    return 0;
}
