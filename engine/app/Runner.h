#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/InputDriver.h"
#include "engine/app/ScriptPlayer.h"

namespace engine {

class World;

// What a game hands the runner: how to register its scenes, templates and
// data assets, and which scene to start with.
struct GameSetup {
    std::function<void(World&)> registerContent;
    std::string bootScene;
    // Who a script's 'walk' steers, and how; none: scripts cannot walk.
    std::shared_ptr<const ScriptSteering> steering;
    // What plays the game for --autopilot; none: the game has no autopilot.
    std::shared_ptr<InputDriver> driver;
};

// Runs the game executable: options, the preference store, the seed, the input
// script, the frame loop (windowed or headless), and the dumps at exit.
// Returns the process exit code.
int RunGame(const CommandLine& options, const GameSetup& setup);

// The loaded scene's name and every scene object's name, tag, layer, active flag and
// world position, as JSON: {"scene":…,"objects":[{"name":…,…},…]}. Screen UI objects also
// give their rectangle in pixels, origin bottom-left: "rect":{"x","y","width","height"}.
std::string DumpSceneJson(const World& world);

}  // namespace engine
