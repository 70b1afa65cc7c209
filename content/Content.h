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
