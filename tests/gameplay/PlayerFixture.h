/*
 * Builds a complete player scene for tests and drives it one frame at a time. Start() sets up the
 * app and physics, registers Build() as the scene and loads it at once; Build() creates and wires
 * the objects, keeps raw pointers to them in the fixture and runs `extra` last. Tests then feed
 * touches with Press(), DragTo() and Release(), advance time with Step(), and read the outcome
 * through those pointers.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/camera/SimpleFollowCamera.h"
#include "core/fx/FxsManager.h"
#include "core/input/InputManager.h"
#include "core/timing/UpdateService.h"
#include "core/ui/UIService.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/Wallet.h"
#include "gameplay/player/ActivateParticlesIfMoving.h"
#include "gameplay/player/NewJoystick.h"
#include "gameplay/player/PlayerAnimations.h"
#include "gameplay/player/PlayerInstaller.h"
#include "gameplay/player/PlayerLevel.h"
#include "gameplay/player/PlayerLevelsDefinition.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/PlayerRotation.h"
#include "gameplay/player/PlayerSpeed.h"
#include "tests/support/EngineTest.h"
#include "tests/support/gameplay/TuningGuard.h"

namespace player_test {

using engine::Input;
using engine::Key;
using engine::SceneObject;
using Zipwell::Scripts::GameplayEvents;
using Zipwell::Scripts::GameplayManager;
using Zipwell::Scripts::GlobalVariables;
using Zipwell::Scripts::NewJoystick;
using Zipwell::Scripts::Player::PlayerAnimations;
using Zipwell::Scripts::Player::PlayerLevel;
using Zipwell::Scripts::Player::PlayerLevelsDefinition;
using Zipwell::Scripts::Player::PlayerMovement;
using Zipwell::Scripts::Player::PlayerRotation;
using Zipwell::Scripts::Player::PlayerSpeed;

// The layers content uses: the player's orb gatherer volume must not reach the portals, or a
// portal would see the player twice (the gatherer shares the player's body).
inline constexpr int kGathererLayer = 10;
inline constexpr int kPortalLayer = 11;

// Expected distances and speeds are worked out from this value, so it has to agree with the 60
// written out in Frames().
inline constexpr float kFrame = 1.0f / 60.0f;
// The capsule's centre when it stands on the floor (half its height plus the skin).
inline constexpr float kStandingY = 0.9f + 0.08f;
// Where fingers go down: the middle of the 720 x 1280 screen.
inline const glm::vec2 kScreenMiddle(360.0f, 640.0f);

// The gameplay scene around the player, headless at 60 frames per second: the services, the
// surviving touch input and UI service, the joystick, the gameplay root, the player with
// everything content puts on it (body, controller, level, speed, movement, rotation, run
// animation, trail and trail particles, camera installer, gatherer volume on a child) on a
// wide floor, and the follow camera. Tests adjust the public fields before Start() or add to
// the scene through `extra`.
class PlayerFixture : public EngineTest {
protected:
    void Start() {
        StartApp();
        // PlayerMovement already holds this gravity when Start() returns (the falling test reads
        // -20 from gravityValue before any frame), so it is set before the scene loads.
        app->GetPhysics().SetGravity(gravity);
        app->GetPhysics().SetLayerCollision(kGathererLayer, kPortalLayer, false);
        engine::World& w = app->GetWorld();
        w.RegisterScene("Gameplay", [this](engine::World& world) { Build(world); });
        // Runs Build() within this call, so the pointers are valid as soon as Start() returns,
        // before any frame has been stepped.
        w.LoadSceneNow("Gameplay");
    }

    // Copies playerStart, rotationSpeed and joystickEnabled into the components, so changing those
    // fields after Start() has no effect. Parents and referenced components are created before
    // whatever points to them.
    void Build(engine::World& world) {
        world.CreateObject("Services").AddBehaviour<UpdateService>();
        world.CreateObject("Fxs").AddBehaviour<FxsManagerSystem::FxsManager>();

        // The touch input and the UI service, as the boot scene has them.
        SceneObject& screen = world.CreateObject("Screen");
        screen.AddBehaviour<engine::Canvas>();
        SceneObject& touchArea = world.CreateObject("TouchArea", &screen);
        engine::RectTransform::Of(touchArea).Stretch();
        // The image is invisible but gives the touch area something a press can hit; the
        // joystick's own images opt out of that.
        touchArea.AddBehaviour<engine::Image>().SetColor(engine::Color::Clear());
        input = &touchArea.AddBehaviour<InputManager>();

        SceneObject& uiRoot = world.CreateObject("UIRoot");
        uiRoot.AddBehaviour<engine::Canvas>().SetSortOrder(10);
        SceneObject& mask = world.CreateObject("FadeMask", &uiRoot);
        engine::RectTransform::Of(mask).Stretch();
        auto& maskImage = mask.AddBehaviour<engine::RawImage>();
        maskImage.SetColor(engine::Color::Clear());
        // The mask is stretched over a canvas with sort order 10, above the touch area. As a
        // raycast target it would take the presses meant for InputManager.
        maskImage.SetRaycastTarget(false);
        ui = &uiRoot.AddBehaviour<UIService>();
        ui->fadeMask = &maskImage;
        ui->joystickEnabled = joystickEnabled;

        // The joystick's graphics catch no presses: the touch area beneath must get them.
        joystickObject = &world.CreateObject("Joystick", &screen);
        engine::RectTransform::Of(*joystickObject).Stretch();
        base = &world.CreateObject("JoystickBase", joystickObject);
        base->AddBehaviour<engine::Image>().SetRaycastTarget(false);
        knob = &world.CreateObject("JoystickKnob", base);
        knob->AddBehaviour<engine::Image>().SetRaycastTarget(false);
        joystick = &joystickObject->AddBehaviour<NewJoystick>();
        joystick->joystick = base;
        joystick->moveableJoystick = knob;
        joystick->initOn = true;

        root = &world.CreateObject("GameplayRoot").AddBehaviour<GameplayManager>();
        wallet = &world.CreateObject("Wallet").AddBehaviour<Zipwell::Scripts::Wallet>();

        floor = &world.CreateObject("Floor");
        // The box is 1 unit high, so a centre at -0.5 puts its top at y = 0, the level kStandingY
        // is measured from. It reaches 100 units each way, which keeps warp targets such as (-30,
        // 12) over the floor.
        floor->SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        floor->AddBehaviour<engine::BoxCollider>(glm::vec3(200.0f, 1.0f, 200.0f));

        rig = &world.CreateObject("CameraRig");
        followCamera = &rig->AddBehaviour<SimpleFollowCamera>();
        // The camera hangs under the rig, and it is the rig that gets placed: a player starting at
        // (4, 0.98, -2) puts it at (4, 9.98, -9).
        followCamera->camera = &world.CreateObject("Camera", rig).AddBehaviour<engine::Camera>();
        followCamera->customPositionOffset = kCameraOffset;
        followCamera->customRotationOffset = glm::vec3(40.0f, 0.0f, 0.0f);

        player = &world.CreateObject("Player");
        player->SetTag("Player");
        // Placed before the body and controller are added, so both come up at the start position.
        player->SetPosition(playerStart);
        body = &player->AddBehaviour<engine::PhysicsBody>();
        // The height of 1.8 is what kStandingY halves to 0.9; change the two together.
        controller = &player->AddBehaviour<engine::CharacterController>(0.4f, 1.8f);
        level = &player->AddBehaviour<PlayerLevel>();
        // Shares the fixture's table by address instead of copying it, so SetLevelExperience() on
        // the component changes `levels` itself. The table must outlive the component.
        level->playerLevelsDefinition = &levels;
        speed = &player->AddBehaviour<PlayerSpeed>();
        trail = &player->AddBehaviour<engine::TrailRenderer>();
        movement = &player->AddBehaviour<PlayerMovement>();
        movement->speed = speed;
        movement->rb = body;
        movement->controller = controller;
        movement->trail = trail;
        rotation = &player->AddBehaviour<PlayerRotation>();
        rotation->rotationSpeed = rotationSpeed;
        SceneObject& model = world.CreateObject("Model", player);
        animator = &model.AddBehaviour<engine::Animator>();
        animations = &player->AddBehaviour<PlayerAnimations>();
        animations->playerSpeed = speed;
        animations->animator = animator;
        // The fixture never sets the camera's target itself. It only gives the installer this
        // reference, and the camera test expects the player as target once Start() returns.
        player->AddBehaviour<Zipwell::Scripts::Player::PlayerInstaller>().followCamera =
            followCamera;

        SceneObject& dust = world.CreateObject("TrailParticles", player);
        trailParticles = &dust.AddBehaviour<engine::ParticleEmitter>();
        trailParticles->SetRateOverTime(0.0f);
        // With the rate over time at 0, dust comes only from distance covered. Tests expect this
        // rate while the player runs and 0 while it stands.
        trailParticles->SetRateOverDistance(kTrailRate);
        particleSwitch = &dust.AddBehaviour<ActivateParticlesIfMoving>();
        particleSwitch->particles = trailParticles;
        movement->dust = trailParticles;

        gatherer = &world.CreateObject("Gatherer", player);
        gatherer->SetLayer(kGathererLayer);
        gatherer->AddBehaviour<engine::SphereCollider>(1.0f).SetTrigger(true);

        // The root was created before the player, so its links can only be filled in here.
        root->playerLevel = level;
        root->playerSpeed = speed;
        root->wallet = wallet;
        root->playerMovement = movement;

        // Runs last, so the callback can use every object above, as the tap-to-start test does
        // with root. The check is needed because calling an empty std::function throws.
        if (extra) {
            extra(world);
        }
    }

    void Step(int frames = 1) { app->Step(frames); }
    // Rounds to the nearest frame: 0.7 s gives 42, and 0.01 s gives 1 (0.6 + 0.5, truncated).
    // Without the added half, a product just below a whole number would lose a frame.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
    // Dereferences the instance unchecked, so it may be called only once the event hub exists.
    GameplayEvents& Hub() { return *GameplayEvents::instance; }

    // Touches go through the real touch area: fed between frames, routed in the next one.
    void Press(glm::vec2 at = kScreenMiddle) {
        Input::FeedPointerDown(0, at);
        Step();
    }
    // Takes an absolute screen position, not an offset, and moves the same pointer 0 that Press()
    // put down.
    void DragTo(glm::vec2 to) {
        Input::FeedPointerMove(0, to);
        Step();
    }
    // Lifts the finger where it last was, so the release adds no movement of its own.
    void Release() {
        Input::FeedPointerUp(0, glm::vec2(Input::PointerPosition()));
        Step();
    }
    // A finger down at the middle, then moved by offset.
    void Steer(glm::vec2 offset) {
        // Takes two frames and leaves the finger down until Release(). The joystick's radius is
        // 150 pixels, so {150, 0} is a full push along +x and {0, 150} one along +z.
        Press(kScreenMiddle);
        DragTo(kScreenMiddle + offset);
    }

    glm::vec3 PlayerPosition() const { return player->Position(); }
    glm::vec3 Flat(glm::vec3 v) const { return {v.x, 0.0f, v.z}; }
    float XSpeed() const { return animator->GetFloat(PlayerAnimations::X_SPEED_PARAMETER); }

    static constexpr float kTrailRate = 5.0f;
    static inline const glm::vec3 kCameraOffset{0.0f, 9.0f, -7.0f};

    // --- set before Start() ---
    glm::vec3 playerStart{0.0f, kStandingY, 0.0f};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool joystickEnabled = true;
    float rotationSpeed = PlayerRotation::kDefaultRotationSpeed;
    std::function<void(engine::World&)> extra;
    // The index is the level: level 1 needs 10 and level 4 needs 40. Entry 0 belongs to no
    // playable level, and the number of entries, 5, is the maximum level.
    PlayerLevelsDefinition levels{{0, 10, 20, 30, 40}};

    // These pointers do not own anything. They are null until Build() sets them, and they dangle
    // once a test destroys the object behind them.
    InputManager* input = nullptr;
    UIService* ui = nullptr;
    SceneObject* joystickObject = nullptr;
    SceneObject* base = nullptr;
    SceneObject* knob = nullptr;
    NewJoystick* joystick = nullptr;
    GameplayManager* root = nullptr;
    Zipwell::Scripts::Wallet* wallet = nullptr;
    SceneObject* floor = nullptr;
    SceneObject* rig = nullptr;
    SimpleFollowCamera* followCamera = nullptr;
    SceneObject* player = nullptr;
    engine::PhysicsBody* body = nullptr;
    engine::CharacterController* controller = nullptr;
    PlayerLevel* level = nullptr;
    PlayerSpeed* speed = nullptr;
    engine::TrailRenderer* trail = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerRotation* rotation = nullptr;
    engine::Animator* animator = nullptr;
    PlayerAnimations* animations = nullptr;
    engine::ParticleEmitter* trailParticles = nullptr;
    ActivateParticlesIfMoving* particleSwitch = nullptr;
    SceneObject* gatherer = nullptr;

private:
    // Nothing reads this member; what counts is its lifetime, which spans the whole test because
    // gtest creates a new fixture object for each one.
    const TuningGuard tuning;
};

}  // namespace player_test
