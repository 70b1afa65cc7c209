/*
 * Builds a portal as one tree of objects and wires its parts into the LevelTeleport that runs it.
 * Portal is the entry point: it calls the private steps in turn, and they pass the made parts on
 * through the Markers and Motes structs until Wire stores them in the behaviour. Parts must exist
 * before Wire, and LockFeedback comes after it because it needs the finished behaviour. Meshes,
 * materials and burst templates are made once in the constructor and reused for each portal. A
 * portal has no destination until Pair links it with another.
 */
#include "content/kits/PortalKit.h"

#include <string>
#include <vector>

#include "content/kits/EffectTemplates.h"
#include "content/kits/MeshKit.h"
#include "content/look/Look.h"
#include "core/look/ScrollTexture.h"
#include "engine/base/Gradient.h"
#include "engine/base/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/World.h"
#include "gameplay/progression/LevelTeleport.h"
#include "gameplay/progression/LockedPortalTouch.h"

namespace content {

namespace {

using engine::Primitives;
using glm::vec3;

// With the centre at 1.75, the ring's centre line runs from 0.25 to 3.25 in height, so its lowest
// point sits just above the 0.2 high foot slab. Changing one of these two values means checking
// the other.
constexpr float kArchRadius = 1.5f;
constexpr float kCentreHeight = 1.75f;
// The capsule's centre standing on the floor: where an arriving runner is put.
constexpr float kStandingHeight = 0.98f;
// The level sits on the membrane, in front of it (the portal faces -z toward whoever comes),
// where it reads from afar; the world's name stands above the arch, the padlock below the level.
constexpr float kLevelLabelHeight = kCentreHeight + 0.45f;
// Negative z is the portal's front. The membrane is only 0.06 thick, so 0.35 clears its face.
constexpr float kLabelInFront = -0.35f;
constexpr float kTitleHeight = 3.95f;
// Counted from the membrane's centre, not from the floor: 1.75 - 0.8 puts the padlock at 0.95.
constexpr float kPadlockDrop = -0.8f;
// Over the world's name: what a locked portal says when the runner walks into it.
constexpr float kLockedTextHeight = kTitleHeight + 0.85f;
// The lock's touch volume reaches this far past the solid lock box on each side.
constexpr vec3 kLockTouchMargin{0.6f, 0.0f, 0.6f};

std::shared_ptr<engine::Mesh> BuildArch() {
    // Sub-mesh 0: the stone frame; sub-mesh 1: the membrane that carries the portal colour.
    const vec3 centre(0.0f, kCentreHeight, 0.0f);
    // The ring and the disc are turned 90 degrees about x so that they stand upright and face
    // along z. The first list holds the ring, the foot slab and two stubs at the ring's sides; the
    // second holds the disc alone, so that it can be coloured and scrolled separately.
    return CombineMeshes(
        "PortalArch",
        {{{Primitives::Torus(kArchRadius, 0.24f, 20, 6), Place(centre, vec3(90.0f, 0.0f, 0.0f))},
          {Primitives::Cube(1.0f),
           Place(vec3(0.0f, 0.1f, 0.0f), vec3(0.0f), vec3(3.6f, 0.2f, 1.4f))},
          {Primitives::Cylinder(0.3f, 0.5f, 8), Place(vec3(-1.55f, 0.25f, 0.0f))},
          {Primitives::Cylinder(0.3f, 0.5f, 8), Place(vec3(1.55f, 0.25f, 0.0f))}},
         {{Primitives::Cylinder(kArchRadius - 0.12f, 0.06f, 20),
           Place(centre, vec3(90.0f, 0.0f, 0.0f))}}});
}

std::shared_ptr<engine::Mesh> BuildPadlock() {
    return CombineMeshes(
        "Padlock",
        {{{Primitives::Cube(1.0f), Place(vec3(0.0f), vec3(0.0f), vec3(0.9f, 0.7f, 0.3f))},
          {Primitives::Torus(0.3f, 0.08f, 12, 5),
           Place(vec3(0.0f, 0.38f, 0.0f), vec3(90.0f, 0.0f, 0.0f))}}});
}

// Sets up the look that open and locked particles share; callers choose colour, rate and speed.
// With a rate of 14 and lifetimes of 1.0 to 1.6, roughly 14 to 22 motes are alive at once, against
// 5 to 8 for a rate of 5.
engine::ParticleEmitter& MotesOf(engine::SceneObject& object, const engine::Color& color,
                                 float rate, float speed) {
    auto& motes = object.AddBehaviour<engine::ParticleEmitter>();
    motes.SetRateOverTime(rate);
    motes.SetSphere(1.2f);
    motes.SetStartSpeed({speed * 0.5f, speed});
    motes.SetStartLifetime({1.0f, 1.6f});
    motes.SetStartSize({0.12f, 0.28f});
    motes.SetStartColor(color, engine::Color::White());
    // Only alpha changes: each mote fades in over the first fifth of its life and out over the
    // rest, so none pops in or vanishes abruptly.
    motes.SetColorOverLifetime(engine::Gradient(
        std::vector<engine::GradientKey>{{0.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.0f}},
                                         {0.2f, engine::Color::White()},
                                         {1.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.0f}}}));
    // A negative modifier turns gravity round, so the motes drift gently upward.
    motes.SetGravityModifier(-0.05f);
    motes.SetAdditive(true);
    return motes;
}

// Text over the portal that turns to face the camera.
engine::TextLabel3D& Billboard(engine::SceneObject& object, const std::string& text, float size,
                               const engine::Color& color) {
    engine::TextLabel3D& label = SignLabel(object, text, size, color);
    label.SetKeepOnScreen(true);
    return label;
}

}  // namespace

PortalKit::PortalKit()
    : archMesh(BuildArch()),
      padlockMesh(BuildPadlock()),
      frame(FlatMaterial("PortalFrame", palette::kStone)),
      membrane(TexturedMaterial("PortalMembrane", palette::kPortalOpen,
                                engine::TextureKind::Stripes, glm::vec2(3.0f, 3.0f))),
      padlock(FlatMaterial("Padlock", palette::kPortalLocked)),
      warpBurst(EffectTemplates::WarpBurst()),
      arrivalBurst(EffectTemplates::ArrivalBurst()) {
    // Unlit, the membrane keeps its open or locked colour whatever the light or the portal's yaw.
    membrane->SetUnlit(true);
}

LevelTeleport& PortalKit::Portal(engine::SceneObject& parent, const PortalPlan& plan) {
    engine::World& world = parent.GetWorld();
    engine::SceneObject& root = world.CreateObject(plan.name, &parent);
    root.SetLocalPosition(plan.position);
    // Only the root is turned; everything else is placed in its local space, so labels, lock and
    // arrival point follow the yaw.
    root.SetLocalRotation(engine::QuatFromEuler(vec3(0.0f, plan.yaw, 0.0f)));

    engine::MeshRenderer& renderer = Arch(root);
    const Markers markers = MarkersAndLock(root);
    const Motes motes = Particles(root);
    engine::TextLabel3D& levelLabel = Labels(root, plan);
    auto& portal = Wire(root, renderer, markers, motes, levelLabel);
    LockFeedback(root, markers, portal);
    // Set before FillLevelText, which makes the label from it.
    portal.requiredLevel = plan.requiredLevel;
    // Designer-time step: the label reads "LVL n", or is switched off for an always-open portal.
    portal.FillLevelText();
    // Shown as the level check will show it, so the first frame already looks right.
    portal.lockCollider->Object().SetActive(false);
    // The padlock is a child of the locked particles, so it disappears along with them.
    portal.lockedParticles->Object().SetActive(false);
    return portal;
}

// The material order must match the sub-meshes of BuildArch: frame, then membrane. The renderer is
// made first because the scrolling behaviour takes a reference to it, and it moves the texture of
// the membrane's slot only.
engine::MeshRenderer& PortalKit::Arch(engine::SceneObject& root) const {
    auto& renderer =
        root.AddBehaviour<engine::MeshRenderer>(archMesh, std::vector{frame, membrane});
    root.AddBehaviour<look::ScrollTexture>(renderer, LevelTeleport::kColorMaterialIndex,
                                           glm::vec2(0.0f, -0.35f));
    auto& volume = root.AddBehaviour<engine::BoxCollider>(kVolumeSize);
    volume.SetTrigger(true);
    volume.SetCenter(vec3(0.0f, kVolumeSize.y * 0.5f, 0.0f));
    return renderer;
}

// The lock gets an object of its own so that it can be switched on and off without touching the
// arch or the warp volume. It stays solid, unlike that volume.
PortalKit::Markers PortalKit::MarkersAndLock(engine::SceneObject& root) {
    engine::World& world = root.GetWorld();
    Markers markers;
    markers.centre = &world.CreateObject("Centre", &root);
    markers.centre->SetLocalPosition(vec3(0.0f, kCentreHeight, 0.0f));
    markers.arrival = &world.CreateObject("Arrival", &root);
    markers.arrival->SetLocalPosition(vec3(0.0f, kStandingHeight, 0.0f));

    engine::SceneObject& lock = world.CreateObject("Lock", &root);
    // Beyond the warp volume the lock reaches (3.4 - 2.2) / 2 = 0.6 at the sides and (2.3 - 1.0) /
    // 2 = 0.65 at front and back. Both exceed the capsule's 0.4 + 0.08, so resizing either box
    // means checking these margins again.
    markers.lock = &lock.AddBehaviour<engine::BoxCollider>(kLockSize);
    markers.lock->SetCenter(vec3(0.0f, kLockSize.y * 0.5f, 0.0f));
    return markers;
}

PortalKit::Motes PortalKit::Particles(engine::SceneObject& root) const {
    engine::World& world = root.GetWorld();
    Motes motes;
    engine::SceneObject& open = world.CreateObject("OpenParticles", &root);
    open.SetLocalPosition(vec3(0.0f, kCentreHeight, 0.0f));
    motes.open = &MotesOf(open, palette::kPortalOpen, 14.0f, 0.8f);

    engine::SceneObject& closed = world.CreateObject("LockedParticles", &root);
    closed.SetLocalPosition(vec3(0.0f, kCentreHeight, 0.0f));
    motes.locked = &MotesOf(closed, palette::kPortalLocked, 5.0f, 0.3f);
    // Undoes the additive blending set by MotesOf, so locked motes don't brighten what is behind
    // them.
    motes.locked->SetAdditive(false);
    engine::SceneObject& padlockObject = world.CreateObject("Padlock", &closed);
    padlockObject.SetLocalPosition(vec3(0.0f, kPadlockDrop, kLabelInFront));
    padlockObject.AddBehaviour<engine::MeshRenderer>(padlockMesh, padlock);
    motes.padlock = &padlockObject;
    return motes;
}

engine::TextLabel3D& PortalKit::Labels(engine::SceneObject& root, const PortalPlan& plan) {
    engine::World& world = root.GetWorld();
    engine::SceneObject& levelObject = world.CreateObject("LevelLabel", &root);
    levelObject.SetLocalPosition(vec3(0.0f, kLevelLabelHeight, kLabelInFront));
    // Starts empty; Portal has the text filled in once the required level is known.
    auto& levelLabel = Billboard(levelObject, "", 0.85f, engine::Color::White());
    if (!plan.title.empty()) {
        engine::SceneObject& titleObject = world.CreateObject("Title", &root);
        titleObject.SetLocalPosition(vec3(0.0f, kTitleHeight, 0.0f));
        Billboard(titleObject, plan.title, 0.8f, palette::kPortalOpen);
    }
    return levelLabel;
}

// Leaves two links open: lockedText is set by LockFeedback and targetTeleport by Pair.
LevelTeleport& PortalKit::Wire(engine::SceneObject& root, engine::MeshRenderer& renderer,
                               const Markers& markers, const Motes& motes,
                               engine::TextLabel3D& levelLabel) const {
    auto& portal = root.AddBehaviour<LevelTeleport>();
    portal.lockCollider = markers.lock;
    portal.inPosition = markers.arrival;
    portal.levelText = &levelLabel;
    portal.renderer = &renderer;
    portal.activeColor = palette::kPortalOpen;
    portal.underLevelColor = palette::kPortalLocked;
    portal.lockedParticles = motes.locked;
    portal.activeParticles = motes.open;
    portal.warpParticlesPrefab = warpBurst;
    portal.warpDestinyParticlesPrefab = arrivalBurst;
    portal.warpParticlesPosition = markers.centre;
    portal.padlock = motes.padlock;
    return portal;
}

void PortalKit::LockFeedback(engine::SceneObject& root, const Markers& markers,
                             LevelTeleport& portal) {
    engine::World& world = root.GetWorld();
    // A child of the lock object, so it goes inactive with the lock and an open portal gives no
    // locked message.
    engine::SceneObject& touchObject = world.CreateObject("LockTouch", &markers.lock->Object());
    // Sizes are full widths, so the margin is split between opposite sides: 4.0 by 2.9 against 3.4
    // by 2.3 reaches 0.3 out each way. That is more than the capsule's 0.08 skin, so a runner
    // stopped by the lock still overlaps this trigger.
    auto& touch = touchObject.AddBehaviour<engine::BoxCollider>(kLockSize + kLockTouchMargin);
    touch.SetTrigger(true);
    touch.SetCenter(vec3(0.0f, kLockSize.y * 0.5f, 0.0f));
    touchObject.AddBehaviour<LockedPortalTouch>().portal = &portal;

    engine::SceneObject& textObject = world.CreateObject("LockedText", &root);
    textObject.SetLocalPosition(vec3(0.0f, kLockedTextHeight, 0.0f));
    portal.lockedText = &Billboard(textObject, "", 0.6f, palette::kError);
}

// Writes both directions at once and replaces earlier links. After Pair(a, b) and then Pair(a, c),
// a and c point at each other while b still points at a.
void PortalKit::Pair(LevelTeleport& a, LevelTeleport& b) {
    a.targetTeleport = &b;
    b.targetTeleport = &a;
}

}  // namespace content
