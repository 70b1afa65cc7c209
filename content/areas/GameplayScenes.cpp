#include "content/areas/GameplayScenes.h"

#include "content/areas/SnapOrbsToFloor.h"
#include "content/areas/WorldPlans.h"
#include "content/assets/PlayerLevelsAsset.h"
#include "content/hud/LabelsClearOfHud.h"
#include "content/kits/AreaKits.h"
#include "content/kits/GameplayLayers.h"
#include "content/player/FollowCameraRig.h"
#include "core/camera/SimpleFollowCamera.h"
#include "core/fx/FxsManager.h"
#include "core/look/EdgePointer.h"
#include "core/look/HudBar.h"
#include "core/timing/UpdateService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Wallet.h"
#include "gameplay/player/PlayerSpeed.h"
#include "gameplay/progression/LevelTeleport.h"
#include "gameplay/progression/LevelUpBuilding.h"

namespace content {

namespace {

using glm::vec3;
namespace scripts = Zipwell::Scripts;

// Soft, warm sun from behind the camera's left shoulder.
const vec3 kSunAngles{52.0f, 35.0f, 0.0f};

vec3 SpawnOf(std::string_view scene) {
    if (const WorldPlan* plan = FindWorldPlan(scene)) {
        return plan->origin + plan->spawn;
    }
    return LobbyArea::kOrigin + LobbyArea::kSpawn;
}

void BuildServices(engine::World& world, GameplayScene& scene) {
    world.CreateObject("UpdateService").AddBehaviour<UpdateService>();
    scene.postProcess =
        &world.CreateObject("PostProcessVolume").AddBehaviour<engine::PostProcessProfile>();
    scene.postProcess->AddColorAdjustment();
    world.CreateObject("FxsManager").AddBehaviour<FxsManagerSystem::FxsManager>();
    engine::SceneObject& sun = world.CreateObject("Sun");
    sun.SetEulerAngles(kSunAngles);
    sun.AddBehaviour<engine::DirectionalLight>(engine::Color{1.0f, 0.97f, 0.9f, 1.0f}, 0.85f);
}

// The gameplay root first: its creation makes the hub every view below joins on its own.
// Then the wallet, the level and the speed, in that order: an orb pays coins, then
// experience, then speed.
void BuildRunnerAndHud(engine::World& world, GameplayScene& scene) {
    engine::SceneObject& rootObject = world.CreateObject("GameplayRoot");
    scene.root = &rootObject.AddBehaviour<scripts::GameplayManager>();
    scene.wallet = &world.CreateObject("Wallet").AddBehaviour<scripts::Wallet>();
    scene.camera = &BuildFollowCamera(world);
    scene.player = PlayerBuilder::Build(world, scene.spawn, PlayerLevelsAsset(), *scene.camera);
    scene.hud = HudBuilder::Build(world, *scene.wallet, *scene.player.level);
}

void ConnectViews(GameplayScene& scene) {
    scene.player.speed->slider = scene.hud.speedBar;
    scene.player.speed->fillImage = scene.hud.speedFill;
    scene.player.speed->gradient = HudBuilder::SpeedGradient();
    scene.root->playerLevel = scene.player.level;
    scene.root->playerSpeed = scene.player.speed;
    scene.root->wallet = scene.wallet;
    scene.root->playerMovement = scene.player.movement;
    scene.root->tapToStart = scene.hud.tapToStart;
}

// The lobby, then every world, each world paired with its portal in the lobby.
void BuildMap(engine::World& world, GameplayScene& scene) {
    AreaKits kits;
    scene.lobby = LobbyArea::Build(world, kits);
    for (const WorldPlan& plan : WorldPlans()) {
        scene.worlds.push_back(WorldArea::Build(world, plan, kits));
    }
    for (std::size_t i = 0; i < scene.worlds.size(); ++i) {
        PortalKit::Pair(*scene.lobby.worldPortals[i], *scene.worlds[i].homePortal);
    }
    scene.orbs = kits.orbs.Placed();
    // A ready level-up is pointed at from wherever the platform is out of sight.
    scene.hud.levelUpPointer->camera = scene.camera->Camera();
    scene.hud.levelUpPointer->target = scene.lobby.levelUp->levelUpText;
}

}  // namespace

GameplayScene BuildGameplayScene(engine::World& world, std::string_view startScene,
                                 const GameplaySceneHooks& hooks) {
    if (engine::PhysicsWorld::HasCurrent()) {
        ConfigureGameplayLayers(engine::PhysicsWorld::Current());
    }
    GameplayScene scene;
    scene.spawn = SpawnOf(startScene);

    BuildServices(world, scene);
    if (hooks.beforeGameplayRoot) {
        hooks.beforeGameplayRoot(world);
    }

    BuildRunnerAndHud(world, scene);
    ConnectViews(scene);
    BuildMap(world, scene);

    if (hooks.afterGameplay) {
        hooks.afterGameplay(world, scene);
    }
    // Last, so that every floor has joined the physics world when the orbs look for it.
    world.CreateObject("BuildSteps").AddBehaviour<SnapOrbsToFloor>();
    world.CreateObject("LabelsClearOfHud").AddBehaviour<LabelsClearOfHud>().camera =
        scene.camera->Camera();
    return scene;
}

void RegisterGameplayScenes(engine::World& world, GameplaySceneHooks hooks) {
    const auto add = [&world, hooks](const char* name) {
        world.RegisterScene(
            name, [hooks, name](engine::World& w) { BuildGameplayScene(w, name, hooks); });
    };
    add(kLobbyScene);
    for (const WorldPlan& plan : WorldPlans()) {
        add(plan.scene);
    }
}

}  // namespace content
