#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The game executable's options. Parse never exits; it reports problems in error.
struct CommandLine {
    bool headless = false;
    bool help = false;
    // Developer mode: the debug menu's button and key, and the cheat keys.
    bool debug = false;
    // No sound this run (the stored sound settings stay as they are).
    bool mute = false;
    int width = 720;
    int height = 1280;
    // Run this many frames, then quit (0: until the player quits or the script's 'quit').
    std::int64_t frames = 0;
    std::string script;
    std::string dataDir;
    std::string dumpPrefs;
    std::string dumpScene;
    std::string dumpClipboard;
    std::string screenshot;
    // Start with this scene instead of the game's boot scene (developers: "Showcase").
    std::string scene;
    std::uint64_t seed = 1;
    // The game plays itself (GameSetup::driver); and where it writes its balance samples.
    bool autopilot = false;
    std::string balanceOut;
    // The 3D scene's share of the screen size; 0: automatic (AppOptions::sceneScale).
    float sceneScale = 0.0f;
    std::string error;

    static CommandLine Parse(const std::vector<std::string>& args);
    static CommandLine Parse(int argc, char** argv);
    static const char* Usage();
};

}  // namespace engine
