#pragma once

// The real gameplay scene, built headless behind the boot scene's surviving screen roots and
// played with scripted touches, for the scene tests.
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/Content.h"
#include "content/areas/GameplayScenes.h"
#include "content/areas/WorldPlans.h"
#include "content/boot/BootUi.h"
#include "content/pets/PetsContent.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/SpeedOrb.h"
#include "gameplay/Wallet.h"
#include "gameplay/player/PlayerLevel.h"
#include "gameplay/player/PlayerSpeed.h"
#include "gameplay/progression/LevelTeleport.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TapByName.h"

namespace scenetest {

using engine::Input;
using glm::vec3;
using Zipwell::Scripts::SpeedOrb;

// Where the finger goes down: the middle of the 720 x 1280 screen.
const glm::vec2 kMiddle(360.0f, 640.0f);
// Pixels of knob deflection used to steer; any deflection runs at full speed.
constexpr float kSteer = 120.0f;
// Taps use a finger of their own, apart from the steering one.
constexpr int kTapFinger = 5;

inline glm::vec2 Flat(const vec3& v) {
    return {v.x, v.z};
}

// Hooks that furnish the gameplay scene with `Content` (the pets, or the tutorials and their
// pets) and hand `built` both halves once a scene is made.
template <typename Content, typename Built>
content::GameplaySceneHooks FurnishedBy(Built built) {
    content::GameplaySceneHooks hooks;
    hooks.afterGameplay = [built](engine::World& world, const content::GameplayScene& scene) {
        built(scene, Content::Build(world, scene));
    };
    return hooks;
}

class GameplaySceneFixture : public EngineTest {
protected:
    // The boot scene's survivors (the UI service and the touch input), then the gameplay scene
    // loaded as the game flow loads it: asynchronously, in place of the boot scene. The scene is
    // furnished with the pets unless the test gives other hooks.
    void Start(const char* sceneName = content::kLobbyScene) {
        Start(sceneName,
              FurnishedBy<content::PetsContent>(
                  [this](const content::GameplayScene& built, const content::PetsScene& p) {
                      scene = built;
                      pets = p;
                  }));
    }
    // Furnished as the game furnishes it: debug menu, tutorials, pets, tuning page (and in
    // developer mode the developer's keys).
    void StartFurnished(const char* sceneName = content::kLobbyScene) {
        Start(sceneName, content::GameplayFurnishing({.developerMode = developerMode},
                                                     [this](const content::FurnishedScene& built) {
                                                         furnished = built;
                                                         scene = built.scene;
                                                         pets = built.pets;
                                                     }));
    }
    void Start(const char* sceneName, const content::GameplaySceneHooks& hooks) {
        engine::World& world = StartApp().GetWorld();
        world.RegisterScene("Boot", [](engine::World& w) {
            BuildUiService(w);
            BuildInputManager(w);
        });
        content::RegisterGameplayScenes(world, hooks);
        world.LoadSceneNow("Boot");
        world.LoadScene(sceneName);
        for (int i = 0; i < 10 && (world.IsLoadingScene() || world.CurrentSceneName() != sceneName);
             ++i) {
            app->Step();
        }
        ASSERT_EQ(world.CurrentSceneName(), sceneName);
        // Past every first-frame hook of the new scene.
        app->Step(2);
    }

    void Step(int frames = 1) { app->Step(frames); }

    engine::SceneObject& Player() const { return *scene.player.object; }
    glm::vec2 PlayerAt() const { return Flat(Player().Position()); }
    int Coins() const { return scene.wallet->EnergyCoins(); }
    float Experience() const { return scene.player.level->PlayerExperience(); }
    float Speed() const { return scene.player.speed->Value(); }
    const std::string& CoinsText() const { return scene.hud.coinsText->GetText(); }
    const std::string& ExperienceText() const { return scene.hud.experienceText->GetText(); }
    const std::string& LevelText() const { return scene.hud.levelText->GetText(); }

    // Holds a finger down and steers it toward `target` (on the ground) every frame until
    // `done` holds or `seconds` pass; the finger stays down. True when `done` held.
    template <typename Done>
    bool RunToward(vec3 target, Done done, float seconds = 12.0f) {
        if (!fingerDown) {
            Input::FeedPointerDown(0, kMiddle);
            Step();
            fingerDown = true;
        }
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            const glm::vec2 toTarget = Flat(target) - PlayerAt();
            if (glm::length(toTarget) > 0.05f) {
                Input::FeedPointerMove(0, kMiddle + glm::normalize(toTarget) * kSteer);
            }
            Step();
        }
        return done();
    }
    bool RunTo(vec3 target, float seconds = 12.0f) {
        return RunToward(
            target, [&] { return glm::length(Flat(target) - PlayerAt()) < 0.3f; }, seconds);
    }
    void Release() {
        if (fingerDown) {
            Input::FeedPointerUp(0, kMiddle);
            Step();
            fingerDown = false;
        }
    }

    // A press and release at a screen point, a few frames apart, with a finger of its own.
    void Tap(glm::vec2 at) {
        Input::FeedPointerDown(kTapFinger, at);
        Step(2);
        Input::FeedPointerUp(kTapFinger, at);
        Step(2);
    }

    // The same on an object by name, wherever it shows.
    ::testing::AssertionResult TapNamed(const std::string& name, int index = 1) {
        return TapByName(*app, name, index, kTapFinger);
    }

    // Where a view shows through the room's camera: a little above its feet.
    glm::vec2 OnScreen(const engine::SceneObject& view) const {
        const vec3 p = pets.room.camera->WorldToScreenPoint(view.Position() + vec3(0, 0.6f, 0));
        return {p.x, p.y};
    }
    // Steps until `done` holds or `seconds` pass; true when it held.
    template <typename Done>
    bool WaitFor(Done done, float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames && !done(); ++i) {
            Step();
        }
        return done();
    }

    // The orb nearest to the runner that is present.
    SpeedOrb* NearestOrb() const {
        SpeedOrb* best = nullptr;
        float bestDistance = 1e9f;
        for (SpeedOrb* orb : scene.orbs) {
            const float d = glm::length(Flat(orb->Object().Position()) - PlayerAt());
            if (orb->collider->Object().ActiveSelf() && d < bestDistance) {
                best = orb;
                bestDistance = d;
            }
        }
        return best;
    }

    static bool IsLocked(const LevelTeleport& portal) {
        return portal.lockCollider->Object().ActiveSelf();
    }
    static vec3 InLobby(vec3 local) { return content::LobbyArea::kOrigin + local; }
    static const content::WorldPlan& Plan(std::string_view name) {
        const content::WorldPlan* plan = content::FindWorldPlan(name);
        if (plan == nullptr) {
            ADD_FAILURE() << "no world plan " << name;
            return content::WorldPlans().front();
        }
        return *plan;
    }
    static vec3 InWorld(std::string_view name, vec3 local) { return Plan(name).origin + local; }
    // The built world of that name, and its portal in the lobby.
    std::size_t WorldIndex(std::string_view name) const {
        for (std::size_t i = 0; i < scene.worlds.size(); ++i) {
            if (scene.worlds[i].plan->scene == name) {
                return i;
            }
        }
        ADD_FAILURE() << "no world " << name;
        return 0;
    }
    LevelTeleport* HomePortal(std::string_view name) const {
        return scene.worlds[WorldIndex(name)].homePortal;
    }
    LevelTeleport& LobbyPortal(std::string_view name) const {
        return *scene.lobby.worldPortals[WorldIndex(name)];
    }

    // Set before Start.
    bool developerMode = false;
    content::FurnishedScene furnished;
    content::GameplayScene scene;
    content::PetsScene pets;
    bool fingerDown = false;
};

}  // namespace scenetest
