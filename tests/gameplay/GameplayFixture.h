/*
 * Builds a small gameplay scene for tests and hands them pointers to its parts. Start() launches
 * the app, registers Build() as the scene's builder and loads the scene, which creates the objects
 * and wires their references; only after that can a test step frames, raise drags or use the
 * pointers. Whatever a test wants to add through `extra` has to be set before Start(). The
 * pointers do not own anything, and each run of Build() points them at the newly created objects.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fx/FxsManager.h"
#include "core/input/InputManager.h"
#include "core/timing/UpdateService.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Gatherer.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/Wallet.h"
#include "gameplay/WalletUI.h"
#include "gameplay/player/PlayerLevel.h"
#include "gameplay/player/PlayerLevelsDefinition.h"
#include "gameplay/player/PlayerSpeed.h"
#include "gameplay/progression/PlayerExperienceUI.h"
#include "tests/support/EngineTest.h"
#include "tests/support/gameplay/TuningGuard.h"

namespace gameplay_test {

using Zipwell::Scripts::GameplayEvents;
using Zipwell::Scripts::GameplayManager;
using Zipwell::Scripts::GlobalVariables;
using Zipwell::Scripts::Wallet;
using Zipwell::Scripts::Player::PlayerLevel;
using Zipwell::Scripts::Player::PlayerLevelsDefinition;
using Zipwell::Scripts::Player::PlayerSpeed;

// Layers the content uses to keep the player's gatherer volume away from the platforms.
inline constexpr int kPlatformLayer = 11;
inline constexpr int kGathererLayer = 10;

// The gameplay scene in small: the services and the touch input, the gameplay root first, then the
// wallet, the player (body, controller, level, speed, a gatherer volume on a child) and the screen
// views in the order content builds them, over a fresh preference store and the level table [0,
// 10, 20, 30]. Tests may add more to the scene through `extra` before Start().
class GameplayFixture : public EngineTest {
protected:
    // Called by the test itself and not from SetUp, which leaves room to set `extra` or change
    // `levels` first.
    void Start() {
        engine::World& w = StartApp().GetWorld();
        // The builder captures the fixture, so loading the scene again runs Build() again and
        // overwrites the pointers. A copy of a pointer taken before a reload still refers to the
        // old scene's object.
        w.RegisterScene("Gameplay", [this](engine::World& world) { Build(world); });
        w.LoadSceneNow("Gameplay");
        engine::PhysicsWorld::Current().SetLayerCollision(kGathererLayer, kPlatformLayer, false);
    }

    void Build(engine::World& world) {
        world.CreateObject("Services").AddBehaviour<UpdateService>();
        world.CreateObject("Fxs").AddBehaviour<FxsManagerSystem::FxsManager>();
        // Survives reloads; the copy a reload builds destroys itself.
        world.CreateObject("Input").AddBehaviour<InputManager>();
        // The root is created ahead of the objects it refers to, so its references can be filled
        // in only at the end of Build().
        engine::SceneObject& rootObject = world.CreateObject("GameplayRoot");
        root = &rootObject.AddBehaviour<GameplayManager>();
        tapToStart = &world.CreateObject("TapToStart");

        wallet = &world.CreateObject("Wallet").AddBehaviour<Wallet>();

        player = &world.CreateObject("Player");
        player->SetTag("Player");
        body = &player->AddBehaviour<engine::PhysicsBody>();
        // Kinematic and without gravity, the body is not moved by forces or pulled down by the
        // simulation, so a scene without a floor does not make the player fall.
        body->SetKinematic(true);
        body->SetUseGravity(false);
        player->AddBehaviour<engine::CharacterController>(0.4f, 1.8f);
        level = &player->AddBehaviour<PlayerLevel>();
        // Points at the fixture's own table instead of a copy, so the level and the test look at
        // the same numbers.
        level->playerLevelsDefinition = &levels;
        speed = &player->AddBehaviour<PlayerSpeed>();
        // As a child, the volume follows the player. It has its own object so that it can have its
        // own layer: the collision rule set in Start() then applies to the volume and leaves the
        // player's body alone.
        gatherer = &world.CreateObject("Gatherer", player);
        gatherer->SetLayer(kGathererLayer);
        // A trigger reports overlaps without pushing anything away, so the volume does not block
        // the player's movement.
        gatherer->AddBehaviour<engine::SphereCollider>(1.0f).SetTrigger(true);
        gatherer->AddBehaviour<Zipwell::Scripts::Gatherer>();

        engine::SceneObject& hud = world.CreateObject("HUD");
        speedSlider = &world.CreateObject("SpeedBar", &hud).AddBehaviour<engine::Slider>();
        speedFill = &world.CreateObject("SpeedFill", &hud).AddBehaviour<engine::Image>();
        speed->slider = speedSlider;
        speed->fillImage = speedFill;
        // Blue at 0 and red at 1 share no channel but alpha, so a test can tell from the fill's
        // colour which end of the gradient it shows.
        speed->gradient.SetKeys({{0.0f, kSlowColor}, {1.0f, kFastColor}});

        coinsText = &world.CreateObject("Coins", &hud).AddBehaviour<engine::Text>();
        auto& walletUI = hud.AddBehaviour<Zipwell::Scripts::WalletUI>();
        walletUI.coinsText = coinsText;
        walletUI.wallet = wallet;

        xpSlider = &world.CreateObject("XpBar", &hud).AddBehaviour<engine::Slider>();
        xpText = &world.CreateObject("XpText", &hud).AddBehaviour<engine::Text>();
        levelText = &world.CreateObject("LevelText", &hud).AddBehaviour<engine::Text>();
        auto& xpUI = hud.AddBehaviour<Zipwell::Scripts::PlayerExperienceUI>();
        xpUI.slider = xpSlider;
        xpUI.experienceText = xpText;
        xpUI.levelText = levelText;
        xpUI.playerLevel = level;

        root->playerLevel = level;
        root->playerSpeed = speed;
        root->wallet = wallet;
        root->tapToStart = tapToStart;

        // Runs last, when the pointers and references above are set, so an addition can use them.
        // It runs again with each build of the scene. The check is needed because calling an empty
        // std::function throws.
        if (extra) {
            extra(world);
        }
    }

    void Step(int frames = 1) { app->Step(frames); }
    // Frames for the given seconds at the app's fixed 60 fps.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
    // The instance is dereferenced unchecked, so call this only while the hub exists, after
    // Start().
    GameplayEvents& Hub() { return *GameplayEvents::instance; }
    // Raises the drag event directly on the input manager, skipping touches and any drag
    // threshold; listeners get the offset exactly as given. Needs the scene's InputManager, so
    // call it after Start().
    void Drag(glm::vec2 offset) { InputManager::Instance->OnDragEv.Raise(offset); }

    static constexpr engine::Color kSlowColor{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr engine::Color kFastColor{1.0f, 0.0f, 0.0f, 1.0f};

    TuningGuard tuning;
    // Four entries make level 4 the highest one, as the last level equals the number of entries.
    PlayerLevelsDefinition levels{{0, 10, 20, 30}};
    std::function<void(engine::World&)> extra;

    // Null until Start() has loaded the scene. The world owns the objects, so tests must not
    // delete them.
    GameplayManager* root = nullptr;
    engine::SceneObject* tapToStart = nullptr;
    Wallet* wallet = nullptr;
    engine::SceneObject* player = nullptr;
    engine::PhysicsBody* body = nullptr;
    engine::SceneObject* gatherer = nullptr;
    PlayerLevel* level = nullptr;
    PlayerSpeed* speed = nullptr;
    engine::Slider* speedSlider = nullptr;
    engine::Image* speedFill = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Slider* xpSlider = nullptr;
    engine::Text* xpText = nullptr;
    engine::Text* levelText = nullptr;
};

}  // namespace gameplay_test
