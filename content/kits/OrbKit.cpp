#include "content/kits/OrbKit.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "content/kits/EffectTemplates.h"
#include "content/kits/GameplayLayers.h"
#include "content/look/Look.h"
#include "core/look/Spin.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/World.h"
#include "gameplay/SpeedOrb.h"
#include "gameplay/SpeedOrbTutorial.h"

namespace content {

namespace {

// Where an orb waits for the floor snapping: above any ground it could stand on.
constexpr float kDropHeight = 3.0f;
constexpr float kShellRadius = 0.36f;
constexpr float kCoreRadius = 0.17f;
// The orb's reach: a little more than it looks, so brushing past counts.
constexpr float kTriggerRadius = 0.5f;
constexpr float kSpinSpeed = 90.0f;
constexpr float kBobHeight = 0.12f;
// Where floor snapping puts an orb: one unit above the floor.
constexpr float kFloorClearance = 1.0f;
// The tutorial's orb stands out: it is worth a few pets.
constexpr float kTutorialOrbScale = 1.6f;

}  // namespace

OrbKit::OrbKit()
    : shell(engine::Primitives::Sphere(kShellRadius, 10, 7)),
      core(engine::Primitives::Sphere(kCoreRadius, 8, 5)),
      shellMaterial(FlatMaterial("Orb", palette::kOrb)),
      coreMaterial(GlowMaterial("OrbCore", engine::Color::White())),
      burst(EffectTemplates::OrbBurst()) {
    // A copy is altered, so the palette entry keeps its own alpha for its other users, such as the
    // sparks of OrbBurst.
    engine::Color glowing = palette::kOrb;
    glowing.a = 0.78f;
    shellMaterial->SetColor(glowing);
    shellMaterial->SetEmission(engine::Color{0.10f, 0.35f, 0.50f, 0.0f});
}

template <typename OrbType>
OrbType& OrbKit::Make(engine::SceneObject& parent, glm::vec3 at) const {
    engine::World& world = parent.GetWorld();
    engine::SceneObject& root = world.CreateObject("SpeedOrb", &parent);
    root.SetLocalPosition(at);
    auto& body = root.AddBehaviour<engine::PhysicsBody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& orb = root.AddBehaviour<OrbType>();

    // The volume keeps still while the look spins and bobs inside it: physics then has
    // nothing to follow from step to step.
    engine::SceneObject& reach = world.CreateObject("Orb", &root);
    auto& volume = reach.AddBehaviour<engine::SphereCollider>(kTriggerRadius);
    volume.SetTrigger(true);
    engine::SceneObject& look = world.CreateObject("Shell", &reach);
    look.AddBehaviour<engine::MeshRenderer>(shell, shellMaterial);
    look.AddBehaviour<look::Spin>(kSpinSpeed, kBobHeight);
    engine::SceneObject& glow = world.CreateObject("Core", &look);
    glow.AddBehaviour<engine::MeshRenderer>(core, coreMaterial);
    root.SetLayerRecursive(kOrbLayer);

    orb.collider = &volume;
    orb.collectFX = burst;
    return orb;
}

Zipwell::Scripts::SpeedOrb& OrbKit::Orb(engine::SceneObject& parent, glm::vec3 at) {
    auto& orb = Make<Zipwell::Scripts::SpeedOrb>(parent, glm::vec3(at.x, kDropHeight, at.z));
    orb.worth = worth;
    placed.push_back(&orb);
    return orb;
}

Zipwell::Scripts::SpeedOrbTutorial& OrbKit::TutorialOrb(engine::SceneObject& parent, glm::vec3 at,
                                                        int value) const {
    // It is switched off until the tutorial asks for it, so it is not dropped with the others:
    // it is put at their height above a flat floor, and left out of Placed().
    auto& orb = Make<Zipwell::Scripts::SpeedOrbTutorial>(
        parent, glm::vec3(at.x, at.y + kFloorClearance, at.z));
    orb.value = value;
    orb.ignoreDistance = true;
    orb.Object().SetName("TutorialOrb");
    orb.Object().SetLocalScale(kTutorialOrbScale);
    return orb;
}

void OrbKit::Line(engine::SceneObject& parent, glm::vec3 from, glm::vec3 to, int count) {
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts an orb on both ends: three from x = 0 to x = 4 stand at 0, 2
        // and 4. A single orb would divide by zero, so it goes to the start; a count of 0 places
        // none.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        Orb(parent, from + (to - from) * t);
    }
}

void OrbKit::Ring(engine::SceneObject& parent, glm::vec3 centre, float radius, int count,
                  float startDegrees) {
    for (int i = 0; i < count; ++i) {
        // Dividing by count, not count - 1, keeps the last orb off the first: four orbs from 0
        // stand at 0, 90, 180 and 270 degrees.
        const float degrees =
            startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count);
        const float a = glm::radians(degrees);
        Orb(parent, centre + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * radius);
    }
}

void OrbKit::Arc(engine::SceneObject& parent, glm::vec3 centre, float radius, float fromDegrees,
                 float toDegrees, int count) {
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // Both ends get an orb: three from 0 to 90 stand at 0, 45 and 90 degrees. A span of 360
        // would put the first and last on the same spot, so use Ring for a full circle.
        const float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * t);
        Orb(parent, centre + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * radius);
    }
}

}  // namespace content
