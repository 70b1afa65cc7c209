#pragma once

namespace engine {
class World;
}

namespace Zipwell::Scripts {
class DebugMenuKey;
class InputCheats;
class ZipwellDebugMenu;
}  // namespace Zipwell::Scripts

namespace content {

struct GameplayScene;

// What the tuning page and the developer's keys add to a gameplay scene, for tests.
struct CheatsScene {
    Zipwell::Scripts::ZipwellDebugMenu* tuning = nullptr;
    // Null outside developer mode.
    Zipwell::Scripts::InputCheats* cheats = nullptr;
    Zipwell::Scripts::DebugMenuKey* menuKey = nullptr;
};

// The game's tuning page, in every run: built last, once the debug menu's factory, the
// gameplay root, the pets and the tutorial are there (building it sets the first level's
// requirement, which may fill the experience bar and so start what listens for that). In
// developer mode also the cheat keys, the menu key and the menu's corner button.
class CheatsContent {
public:
    static CheatsScene Build(engine::World& world, const GameplayScene& scene, bool developerMode);
};

}  // namespace content
