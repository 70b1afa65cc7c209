#include "content/Content.h"

#include <memory>

#include "cheats/ZipwellDebugMenu.h"
#include "content/boot/BootScene.h"
#include "content/debugmenu/DebugMenuContent.h"
#include "content/popups/PopupTemplates.h"
#include "content/showcase/Showcase.h"
#include "content/tutorial/TutorialContent.h"
#include "debugmenu/pages/DebugGeneric.h"
#include "engine/scene/World.h"

namespace content {

GameplaySceneHooks GameplayFurnishing(ContentOptions options,
                                      std::function<void(const FurnishedScene&)> built) {
    // One scene is built at a time: the debug menu's half waits here for the rest.
    auto furnished = std::make_shared<FurnishedScene>();
    GameplaySceneHooks hooks;
    hooks.beforeGameplayRoot = [furnished, options](engine::World& world) {
        *furnished = FurnishedScene{};
        // After "Reset Player Prefs": whatever the old scene wrote since the wipe goes too.
        DebugGeneric::CompletePendingReset();
        // The stored tuning first: the runner, the shops and the tutorial's orb read it as
        // they are built, before the tuning page is.
        Zipwell::Scripts::ZipwellDebugMenu::ApplyStoredTuning();
        furnished->debugMenu = DebugMenuContent::Build(world, options.developerMode);
    };
    hooks.afterGameplay = [furnished, options, built](engine::World& world,
                                                      const GameplayScene& scene) {
        furnished->scene = scene;
        // The pets, then the tutorials that lead through them; the tuning page comes after
        // them, as building it can raise a full bar, which the level-up tutorial hears.
        furnished->pets = PetsContent::Build(world, scene);
        furnished->tutorial = TutorialContent::Build(world, scene, furnished->pets);
        furnished->cheats = CheatsContent::Build(world, scene, options.developerMode);
        // Last: sound clicks with every button the scene has by now.
        furnished->sound = SoundContent::Build(world, furnished->scene, furnished->pets,
                                               furnished->tutorial, furnished->debugMenu);
        if (built) {
            built(*furnished);
        }
    };
    return hooks;
}

void RegisterContent(engine::World& world, ContentOptions options) {
    RegisterPopupTemplates();
    world.RegisterScene(kBootScene, BuildBootScene);
    world.RegisterScene(kShowcaseScene, BuildShowcase);
    RegisterGameplayScenes(world, GameplayFurnishing(options));
}

const char* BootScene() {
    return kBootScene;
}

}  // namespace content
