#pragma once

#include <functional>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"

namespace engine {

class World;

// What a game hands the runner: how to register its scenes, templates and
// data assets, and which scene to start with.
struct GameSetup {
    std::function<void(World&)> registerContent;
    std::string bootScene;
};

// Runs the game executable: options, the preference store, the seed, the input
// script, the frame loop (windowed or headless), and the dumps at exit.
// Returns the process exit code.
int RunGame(const CommandLine& options, const GameSetup& setup);

// Feeds the script events due at a frame into the input state. Returns false
// once a 'quit' event has been fed.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}
    bool Feed(std::int64_t frame);

private:
    InputScript script_;
    std::size_t next_ = 0;
    glm::vec2 lastPosition_{0.0f};
    bool pointerDown_ = false;
    std::vector<int> keysToRelease_;
};

// The loaded scene's name and every scene object's name, tag, layer, active flag and
// world position, as JSON: {"scene":…,"objects":[{"name":…,…},…]}. Screen UI objects also
// give their rectangle in pixels, origin bottom-left: "rect":{"x","y","width","height"}.
std::string DumpSceneJson(const World& world);

}  // namespace engine
