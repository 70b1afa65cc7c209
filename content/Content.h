// content: the designer's work: the scenes, templates and data assets built in code, and the
// one place that wires the game's layers together. Folders by what they are: areas/ (the
// lobby, the worlds and their plans, the gameplay scenes), kits/ (what areas are furnished
// from), hud/, player/, look/ (the palette), pets/, tutorial/, debugmenu/, cheats/, popups/,
// boot/, showcase/, assets/ and data/ (JSON).
// Depends on: every layer below (core, gameplay, pets, tutorial, debugmenu, cheats).
// Start here (what a gameplay scene is furnished with), then areas/GameplayScenes.h,
// areas/WorldPlans.h (the table of worlds) and boot/BootScene.h.

#pragma once

#include <functional>

#include "content/areas/GameplayScenes.h"
#include "content/cheats/CheatsContent.h"
#include "content/debugmenu/DebugMenuContent.h"
#include "content/pets/PetsContent.h"
#include "content/sound/SoundContent.h"
#include "content/tutorial/TutorialContent.h"

namespace engine {
class World;
}

namespace content {

// How the game was started, as far as what the scenes hold depends on it.
struct ContentOptions {
    // Developer mode: the debug menu's button and key, the cheat keys and the sample page.
    // Without it a player sees none of them, while the tuning page still sets the game.
    bool developerMode = false;
};

// Everything the game adds to a gameplay scene, for tests.
struct FurnishedScene {
    DebugMenuObjects debugMenu;
    GameplayScene scene;
    PetsScene pets;
    TutorialScene tutorial;
    CheatsScene cheats;
    SoundScene sound;
};

// What the game adds to the gameplay map, in build order: the debug menu before the gameplay
// root; after the map the pets, the tutorials that lead through them, then the tuning page and
// the developer's keys, which reach the pets. `built` hears the whole once a scene is made.
GameplaySceneHooks GameplayFurnishing(ContentOptions options,
                                      std::function<void(const FurnishedScene&)> built = {});

// Registers every scene, template and data asset of the game with the world.
void RegisterContent(engine::World& world, ContentOptions options = {});

// The scene the game starts with.
const char* BootScene();

}  // namespace content
