/*
 * Assembles the runner as one object that carries the physics and gameplay behaviours, with child
 * objects for its looks, its effects and its gatherer volume. Build fills the rig as it goes, and
 * the order matters: BuildModel reads the speed from the rig, and BuildTrail looks up the movement
 * on the object, so both run after these exist. The object's origin is the capsule's centre, so
 * whatever belongs at the feet is placed from kFeet.
 */
#include "content/player/PlayerBuilder.h"

#include <vector>

#include "content/kits/GameplayLayers.h"
#include "content/kits/MeshKit.h"
#include "content/look/Look.h"
#include "content/player/RunnerAnimation.h"
#include "core/camera/SimpleFollowCamera.h"
#include "engine/anim/Animator.h"
#include "engine/base/Gradient.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "gameplay/Gatherer.h"
#include "gameplay/player/ActivateParticlesIfMoving.h"
#include "gameplay/player/PlayerAnimations.h"
#include "gameplay/player/PlayerInstaller.h"
#include "gameplay/player/PlayerLevel.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/PlayerRotation.h"
#include "gameplay/player/PlayerSpeed.h"

namespace content {

namespace {

using engine::Primitives;
using glm::vec3;
namespace player = Zipwell::Scripts::Player;

constexpr float kFeet = -PlayerBuilder::kHeight * 0.5f;
// Emitted per unit run while moving (the particle switch turns it off while standing).
constexpr float kDustPerUnit = 3.0f;
constexpr float kTrailTime = 0.45f;

// Each vector becomes one group of the mesh with a material of its own. The small sphere on top of
// the head is in the body group, so it takes the body's colour.
std::shared_ptr<engine::Mesh> BuildTorso() {
    // In the model's space, feet at 0 and the face looking along +z.
    std::vector<MeshPart> body{{Primitives::Capsule(0.34f, 0.95f, 12, 3), Place(vec3(0, 0.93f, 0))},
                               {Primitives::Sphere(0.11f, 6, 4), Place(vec3(0.0f, 1.98f, -0.04f))}};
    // The head spans 1.25 to 1.95 and the body's capsule ends at about 1.4, so the two overlap and
    // no gap shows at the neck.
    std::vector<MeshPart> skin{{Primitives::Sphere(0.35f, 12, 8), Place(vec3(0.0f, 1.6f, 0.0f))}};
    std::vector<MeshPart> eyes{{Primitives::Sphere(0.09f, 8, 6), Place(vec3(-0.13f, 1.65f, 0.28f))},
                               {Primitives::Sphere(0.09f, 8, 6), Place(vec3(0.13f, 1.65f, 0.28f))}};
    // The pupils reach z = 0.40 and the eyes 0.37, so the pupils stand out of the eyes by 0.03.
    // Moved back further than that, they would vanish inside.
    std::vector<MeshPart> pupils{
        {Primitives::Sphere(0.05f, 6, 4), Place(vec3(-0.13f, 1.65f, 0.35f))},
        {Primitives::Sphere(0.05f, 6, 4), Place(vec3(0.13f, 1.65f, 0.35f))}};
    std::vector<MeshPart> cheeks{
        {Primitives::Sphere(0.055f, 6, 4), Place(vec3(-0.22f, 1.53f, 0.26f))},
        {Primitives::Sphere(0.055f, 6, 4), Place(vec3(0.22f, 1.53f, 0.26f))}};
    // The order of the groups must match the order of the materials that BuildModel passes;
    // swapping two here swaps their colours.
    return CombineMeshes("RunnerTorso", {body, skin, eyes, pupils, cheeks});
}

// A pivot at the joint with the limb hanging below it.
void Limb(engine::SceneObject& model, const char* name, vec3 joint, float radius, float length,
          const std::shared_ptr<engine::Material>& material) {
    // The mesh sits on a child so that turning the pivot swings the limb about its joint and not
    // about its own middle.
    engine::World& world = model.GetWorld();
    engine::SceneObject& pivot = world.CreateObject(name, &model);
    pivot.SetLocalPosition(joint);
    engine::SceneObject& limb = world.CreateObject("Limb", &pivot);
    // Puts the centre of the capsule's upper cap on the joint. For a leg with its joint at 0.5,
    // radius 0.12 and length 0.62, the middle lies at 0.5 - 0.31 + 0.12 = 0.31, so it spans 0.62
    // down to 0, the model's ground. A change to a leg's length needs a matching change to its
    // joint.
    limb.SetLocalPosition(vec3(0.0f, -length * 0.5f + radius, 0.0f));
    limb.AddBehaviour<engine::MeshRenderer>(Primitives::Capsule(radius, length, 8, 2), material);
}

}  // namespace

// Needs rig.speed to be set already, since the animations take a copy of that pointer here.
void PlayerBuilder::BuildModel(engine::SceneObject& playerObject, PlayerRig& rig) {
    engine::World& world = playerObject.GetWorld();
    engine::SceneObject& model = world.CreateObject("Model", &playerObject);
    // Moves the origin from the capsule's centre to the feet, so the parts below can use heights
    // that start at 0.
    model.SetLocalPosition(vec3(0.0f, kFeet, 0.0f));
    engine::SceneObject& torso = world.CreateObject("Torso", &model);
    torso.AddBehaviour<engine::MeshRenderer>(
        BuildTorso(), std::vector{FlatMaterial("RunnerBody", palette::kRunnerBody),
                                  FlatMaterial("RunnerSkin", palette::kRunnerSkin),
                                  GlowMaterial("RunnerEyes", engine::Color::White()),
                                  FlatMaterial("RunnerPupils", palette::kCoal),
                                  FlatMaterial("RunnerCheeks", palette::kCheek)});
    const auto limbs = FlatMaterial("RunnerLimbs", palette::kRunnerLimb);
    Limb(model, RunnerAnimation::kLeftLeg, vec3(-0.15f, 0.5f, 0.0f), 0.12f, 0.62f, limbs);
    Limb(model, RunnerAnimation::kRightLeg, vec3(0.15f, 0.5f, 0.0f), 0.12f, 0.62f, limbs);
    Limb(model, RunnerAnimation::kLeftArm, vec3(-0.42f, 1.22f, 0.0f), 0.09f, 0.56f, limbs);
    Limb(model, RunnerAnimation::kRightArm, vec3(0.42f, 1.22f, 0.0f), 0.09f, 0.56f, limbs);

    // The animator sits on the model, so the object that the physics moves stays apart from it.
    // The controller is given kFeet, the same height at which the model rests.
    auto& animator = model.AddBehaviour<engine::Animator>(RunnerAnimation::Controller(kFeet));
    auto& animations = playerObject.AddBehaviour<player::PlayerAnimations>();
    animations.playerSpeed = rig.speed;
    animations.animator = &animator;
}

// Expects PlayerMovement on the object already: the lookups below use the result without a null
// check.
void PlayerBuilder::BuildTrail(engine::SceneObject& playerObject) {
    engine::World& world = playerObject.GetWorld();
    engine::SceneObject& feet = world.CreateObject("Feet", &playerObject);
    feet.SetLocalPosition(vec3(0.0f, kFeet + 0.15f, 0.0f));
    auto& trail = feet.AddBehaviour<engine::TrailRenderer>();
    trail.SetTrailTime(kTrailTime);
    trail.SetWidth(0.35f, 0.0f);
    // The tail keeps the orb colour and loses only its opacity, so the trail shifts from white to
    // that colour as it fades out.
    engine::Color tail = palette::kOrb;
    tail.a = 0.0f;
    trail.SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.75f}, tail);
    playerObject.GetBehaviour<player::PlayerMovement>()->trail = &trail;

    engine::SceneObject& dust = world.CreateObject("Dust", &playerObject);
    dust.SetLocalPosition(vec3(0.0f, kFeet + 0.05f, 0.0f));
    auto& emitter = dust.AddBehaviour<engine::ParticleEmitter>();
    // No dust comes from time alone, only from distance: a run of 10 units gives about 30
    // particles.
    emitter.SetRateOverTime(0.0f);
    emitter.SetRateOverDistance(kDustPerUnit);
    emitter.SetSphere(0.2f);
    emitter.SetStartSpeed({0.2f, 0.7f});
    emitter.SetStartLifetime({0.4f, 0.7f});
    emitter.SetStartSize({0.2f, 0.4f});
    emitter.SetStartColor(engine::Color{1.0f, 1.0f, 1.0f, 0.8f},
                          engine::Color{0.95f, 0.9f, 0.8f, 0.6f});
    // Both keys are white and only the alpha falls, so the dust fades without changing its tint.
    emitter.SetColorOverLifetime(engine::Gradient(std::vector<engine::GradientKey>{
        {0.0f, engine::Color::White()}, {1.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.0f}}}));
    emitter.SetSizeOverLifetime(0.6f, 1.4f);
    // A slightly negative gravity makes the dust drift upwards instead of falling.
    emitter.SetGravityModifier(-0.03f);
    dust.AddBehaviour<ActivateParticlesIfMoving>().particles = &emitter;
    // The movement and the particle switch above hold the same emitter, so a change to how either
    // drives it affects the other.
    playerObject.GetBehaviour<player::PlayerMovement>()->dust = &emitter;
}

PlayerRig PlayerBuilder::Build(engine::World& world, glm::vec3 spawn,
                               player::PlayerLevelsDefinition& levels, SimpleFollowCamera& camera) {
    PlayerRig rig;
    engine::SceneObject& playerObject = world.CreateObject("Player");
    rig.object = &playerObject;
    playerObject.SetTag("Player");
    playerObject.SetLayer(kPlayerLayer);
    // Turns the feet position into the centre's: a spawn at height 0 puts the object at 0.98.
    // Without the lift the capsule would start halfway into the floor.
    playerObject.SetPosition(spawn + vec3(0.0f, kStandingHeight, 0.0f));

    auto& body = playerObject.AddBehaviour<engine::PhysicsBody>();
    auto& controller = playerObject.AddBehaviour<engine::CharacterController>(kRadius, kHeight);
    // The rig's pointers are filled in step with the behaviours, because the lines below and
    // BuildModel read them back.
    rig.level = &playerObject.AddBehaviour<player::PlayerLevel>();
    rig.level->playerLevelsDefinition = &levels;
    rig.speed = &playerObject.AddBehaviour<player::PlayerSpeed>();
    rig.movement = &playerObject.AddBehaviour<player::PlayerMovement>();
    rig.movement->speed = rig.speed;
    rig.movement->rb = &body;
    rig.movement->controller = &controller;
    playerObject.AddBehaviour<player::PlayerRotation>();
    BuildModel(playerObject, rig);
    playerObject.AddBehaviour<player::PlayerInstaller>().followCamera = &camera;
    BuildTrail(playerObject);

    // A child object, because the gatherer needs another layer than the runner's. It stays at the
    // capsule's centre, so on a floor at 0 its sphere spans 0.08 to 1.88 in height and reaches 0.5
    // beyond the capsule's side.
    engine::SceneObject& gatherer = world.CreateObject("Gatherer", &playerObject);
    gatherer.SetLayer(kGathererLayer);
    gatherer.AddBehaviour<engine::SphereCollider>(kGathererRadius).SetTrigger(true);
    gatherer.AddBehaviour<Zipwell::Scripts::Gatherer>();
    return rig;
}

}  // namespace content
