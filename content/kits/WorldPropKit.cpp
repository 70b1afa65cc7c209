/*
 * Makes scenery props for the worlds, from mushrooms to craters, each a single object with one
 * renderer. The Build functions shape each mesh once, around an origin at ground level, and the
 * constructor keeps the results along with the materials whose colours never vary. Each public
 * method then calls Put to place the shared mesh with its materials, creating new ones for the
 * colours the caller picks. Props that should stop the runner also go through Solid; mounds, glow
 * strips and craters skip it and can be walked through. The order of materials must match the
 * order of sub-meshes in the Build function.
 */
#include "content/kits/WorldPropKit.h"

#include <vector>

#include "content/kits/MeshKit.h"
#include "content/look/Look.h"
#include "engine/base/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/World.h"

namespace content {

namespace {

using engine::Primitives;
using glm::vec3;
using Materials = std::vector<std::shared_ptr<engine::Material>>;

// What glows (crystals, lava) shines a little on its own, under the same sun as the rest.
std::shared_ptr<engine::Material> Glowing(const char* name, const engine::Color& color,
                                          float strength) {
    // Emission is the base colour scaled by strength, so the glow keeps the prop's hue: a channel
    // of 0.8 at strength 0.35 emits 0.28.
    auto material = FlatMaterial(name, color);
    material->SetEmission(
        engine::Color{color.r * strength, color.g * strength, color.b * strength, 0.0f});
    return material;
}

// Shared last step of each prop: a child of parent, turned about the vertical axis only. Scale is
// per axis and acts on the whole object, so a box added later by Solid is sized in unscaled mesh
// units.
engine::SceneObject& Put(engine::SceneObject& parent, const char* name, glm::vec3 at,
                         glm::vec3 scale, float yaw, const std::shared_ptr<engine::Mesh>& mesh,
                         Materials materials) {
    engine::SceneObject& prop = parent.GetWorld().CreateObject(name, &parent);
    prop.SetLocalPosition(at);
    prop.SetLocalRotation(engine::QuatFromEuler(vec3(0.0f, yaw, 0.0f)));
    prop.SetLocalScale(scale);
    prop.AddBehaviour<engine::MeshRenderer>(mesh, std::move(materials));
    return prop;
}

// Size and centre are in the prop's own space. Callers pass half the height as the centre's y,
// which stands the box on the ground, and the prop's scale and yaw carry over to it.
void Solid(engine::SceneObject& prop, glm::vec3 size, glm::vec3 centre) {
    prop.AddBehaviour<engine::BoxCollider>(size).SetCenter(centre);
}

// Three sub-meshes: stem, cap, spots. Flattening to 0.55 gives the cap a half height of about
// 0.41, so it spans roughly 0.49 to 1.31. The spots are centred close to its surface and show as
// small bumps; if the cap is reshaped they must be moved too.
std::shared_ptr<engine::Mesh> BuildMushroom() {
    return CombineMeshes("Mushroom",
                         {{{Primitives::Cylinder(0.22f, 0.9f, 8), Place(vec3(0.0f, 0.45f, 0.0f))}},
                          {{Primitives::Sphere(0.75f, 12, 7),
                            Place(vec3(0.0f, 0.9f, 0.0f), vec3(0.0f), vec3(1.0f, 0.55f, 1.0f))}},
                          {{Primitives::Sphere(0.12f, 6, 4), Place(vec3(0.3f, 1.22f, 0.25f))},
                           {Primitives::Sphere(0.1f, 6, 4), Place(vec3(-0.35f, 1.18f, 0.1f))},
                           {Primitives::Sphere(0.11f, 6, 4), Place(vec3(0.05f, 1.3f, -0.3f))},
                           {Primitives::Sphere(0.09f, 6, 4), Place(vec3(0.0f, 1.08f, 0.6f))}}});
}

// The trunk ends at 1.8, inside the largest crown ball, which starts at 2.5 - 1.2 = 1.3, so no gap
// shows between them. The smaller balls only break up the outline.
std::shared_ptr<engine::Mesh> BuildLeafTree() {
    return CombineMeshes("LeafTree",
                         {{{Primitives::Cylinder(0.24f, 1.8f, 7), Place(vec3(0.0f, 0.9f, 0.0f))}},
                          {{Primitives::Sphere(1.2f, 8, 6), Place(vec3(0.0f, 2.5f, 0.0f))},
                           {Primitives::Sphere(0.8f, 7, 5), Place(vec3(0.6f, 3.1f, 0.2f))},
                           {Primitives::Sphere(0.7f, 7, 5), Place(vec3(-0.6f, 2.2f, -0.4f))},
                           {Primitives::Sphere(0.6f, 7, 5), Place(vec3(-0.2f, 3.3f, -0.3f))}}});
}

// Each ball reaches below the ground, the largest from -0.2 to 1.0, so the bush looks rooted
// rather than resting on round undersides.
std::shared_ptr<engine::Mesh> BuildBush() {
    return CombineMeshes("Bush",
                         {{{Primitives::Sphere(0.6f, 8, 5), Place(vec3(0.0f, 0.4f, 0.0f))},
                           {Primitives::Sphere(0.45f, 7, 5), Place(vec3(0.55f, 0.3f, 0.1f))},
                           {Primitives::Sphere(0.42f, 7, 5), Place(vec3(-0.5f, 0.28f, -0.15f))}}});
}

std::shared_ptr<engine::Mesh> BuildCactus() {
    std::vector<MeshPart> parts{{Primitives::Capsule(0.32f, 2.6f, 8, 3), Place(vec3(0, 1.3f, 0))}};
    for (const float side : {-1.0f, 1.0f}) {
        // The arms differ in height so the cactus isn't symmetrical: the left one leaves the trunk
        // at 1.5, the right one at 1.1.
        const float low = side > 0.0f ? 1.1f : 1.5f;
        // Each arm has a piece lying on its side, centred 0.5 out from the trunk.
        parts.push_back({Primitives::Capsule(0.2f, 0.7f, 7, 2),
                         Place(vec3(side * 0.5f, low, 0.0f), vec3(0, 0, side * 90.0f))});
        // The upright piece stands a little further out and 0.35 higher, which gives the arm its
        // elbow.
        parts.push_back(
            {Primitives::Capsule(0.2f, 0.9f, 7, 2), Place(vec3(side * 0.78f, low + 0.35f, 0.0f))});
    }
    // The braces wrap all the parts into a single sub-mesh, so one material covers the whole
    // cactus.
    return CombineMeshes("Cactus", {parts});
}

std::shared_ptr<engine::Mesh> BuildMesa() {
    // In unit size: the layers narrow upward, the last one the lighter top.
    return CombineMeshes(
        "Mesa", {{{Primitives::Cube(1.0f), Place(vec3(0.0f, 0.25f, 0.0f))},
                  {Primitives::Cube(1.0f),
                   Place(vec3(0.02f, 0.62f, -0.03f), vec3(0.0f), vec3(0.9f, 0.3f, 0.88f))}},
                 {{Primitives::Cube(1.0f),
                   Place(vec3(0.0f, 0.86f, -0.02f), vec3(0.0f), vec3(0.86f, 0.18f, 0.84f))}}});
}

// One sub-mesh of three cones. The side ones lean away from the middle, the right by 25 degrees
// and the left by 28, so the cluster fans out.
std::shared_ptr<engine::Mesh> BuildCrystal() {
    return CombineMeshes(
        "Crystal",
        {{{ConeMesh(0.35f, 2.0f, 5), Place(vec3(0.0f, 0.0f, 0.0f))},
          {ConeMesh(0.25f, 1.3f, 5), Place(vec3(0.35f, 0.0f, 0.15f), vec3(0.0f, 0.0f, -25.0f))},
          {ConeMesh(0.22f, 1.1f, 5), Place(vec3(-0.3f, 0.0f, -0.1f), vec3(15.0f, 0.0f, 28.0f))}}});
}

// The ash cone is the first sub-mesh, the lava disc the second. At height 4.15 a cone 6 high with
// base radius 5 is 5 * (1 - 4.15 / 6), about 1.54, wide in radius; the disc's 1.55 follows from
// that and has to change with the cone.
std::shared_ptr<engine::Mesh> BuildVolcano() {
    return CombineMeshes(
        "Volcano", {{{ConeMesh(5.0f, 6.0f, 12), Place(vec3(0.0f))}},
                    {{Primitives::Cylinder(1.55f, 0.2f, 12), Place(vec3(0.0f, 4.15f, 0.0f))}}});
}

// The candy disc is turned upright to face along z and spans 1.9 to 3.3. The stick ends at 2.2,
// inside the disc, so the two join.
std::shared_ptr<engine::Mesh> BuildLollipop() {
    return CombineMeshes("Lollipop",
                         {{{Primitives::Cylinder(0.07f, 2.2f, 6), Place(vec3(0.0f, 1.1f, 0.0f))}},
                          {{Primitives::Cylinder(0.7f, 0.2f, 14),
                            Place(vec3(0.0f, 2.6f, 0.0f), vec3(90.0f, 0.0f, 0.0f))}}});
}

// Centred at only 0.1, the stretched ball keeps its lower part underground and shows as a dome
// about 0.76 high.
std::shared_ptr<engine::Mesh> BuildGumdrop() {
    return CombineMeshes("Gumdrop",
                         {{{Primitives::Sphere(0.6f, 10, 6),
                            Place(vec3(0.0f, 0.1f, 0.0f), vec3(0.0f), vec3(1.0f, 1.1f, 1.0f))}}});
}

std::shared_ptr<engine::Mesh> BuildCrater() {
    // In unit radius.
    return CombineMeshes(
        "Crater", {{{Primitives::Torus(1.0f, 0.22f, 16, 5),
                     Place(vec3(0.0f, 0.02f, 0.0f), vec3(0.0f), vec3(1.0f, 0.45f, 1.0f))}},
                   {{Primitives::Cylinder(0.95f, 0.02f, 16), Place(vec3(0.0f, 0.02f, 0.0f))}}});
}

// The cloth is 0.9 wide and centred at x 0.45, so one edge lies on the pole's axis and a yaw
// swings it around the pole.
std::shared_ptr<engine::Mesh> BuildFlag() {
    return CombineMeshes(
        "Flag", {{{Primitives::Cylinder(0.05f, 2.6f, 6), Place(vec3(0.0f, 1.3f, 0.0f))}},
                 {{Primitives::Cube(1.0f),
                   Place(vec3(0.45f, 2.25f, 0.0f), vec3(0.0f), vec3(0.9f, 0.55f, 0.04f))}}});
}

}  // namespace

// Meshes are built here once and shared by all props of a kind. Only materials of fixed colour are
// stored; the others depend on arguments and are made in the methods. The mound's ball has
// diameter 1, so its scale reads directly as its size.
WorldPropKit::WorldPropKit()
    : mushroomMesh(BuildMushroom()),
      leafTreeMesh(BuildLeafTree()),
      bushMesh(BuildBush()),
      cactusMesh(BuildCactus()),
      moundMesh(Primitives::Sphere(0.5f, 14, 6)),
      mesaMesh(BuildMesa()),
      crystalMesh(BuildCrystal()),
      volcanoMesh(BuildVolcano()),
      lollipopMesh(BuildLollipop()),
      gumdropMesh(BuildGumdrop()),
      craterMesh(BuildCrater()),
      flagMesh(BuildFlag()),
      boulderMesh(CombineMeshes(
          "Boulder",
          {{{Primitives::Sphere(0.6f, 6, 4),
             Place(vec3(0.0f, 0.25f, 0.0f), vec3(0.0f, 0.0f, 8.0f), vec3(1.3f, 0.75f, 1.0f))}}})),
      cube(Primitives::Cube(1.0f)),
      stem(FlatMaterial("MushroomStem", palette::kStone)),
      spots(FlatMaterial("MushroomSpots", engine::Color::White())),
      bark(FlatMaterial("Bark", palette::kTrunk)),
      cactus(FlatMaterial("Cactus", palette::kCactus)),
      ash(FlatMaterial("Ash", palette::kAsh)),
      lava(Glowing("Lava", palette::kLava, 0.9f)),
      stick(FlatMaterial("Stick", engine::Color::White())),
      pole(FlatMaterial("Pole", palette::kStone)) {}

engine::SceneObject& WorldPropKit::Mushroom(engine::SceneObject& parent, glm::vec3 at, float scale,
                                            const engine::Color& cap) {
    // The turn comes from the position, so mushrooms vary without a yaw argument yet look the same
    // on each build: x = 10 gives 130 degrees. Those with equal x face the same way.
    engine::SceneObject& prop = Put(parent, "Mushroom", at, vec3(scale), at.x * 13.0f, mushroomMesh,
                                    {stem, FlatMaterial("MushroomCap", cap), spots});
    // Covers the stem and not the cap, which reaches 0.75 out, so the runner can pass under its
    // rim.
    Solid(prop, vec3(0.6f, 1.3f, 0.6f), vec3(0.0f, 0.65f, 0.0f));
    return prop;
}

engine::SceneObject& WorldPropKit::LeafTree(engine::SceneObject& parent, glm::vec3 at, float scale,
                                            float yaw, const engine::Color& crown) {
    engine::SceneObject& prop = Put(parent, "LeafTree", at, vec3(scale), yaw, leafTreeMesh,
                                    {bark, FlatMaterial("Crown", crown)});
    // Blocks at the trunk only; the crown overhangs freely.
    Solid(prop, vec3(0.6f, 3.2f, 0.6f), vec3(0.0f, 1.6f, 0.0f));
    return prop;
}

engine::SceneObject& WorldPropKit::Bush(engine::SceneObject& parent, glm::vec3 at, float scale,
                                        const engine::Color& color) {
    // As with the mushroom, the yaw is taken from the position, here from z: z = 5 gives 85
    // degrees.
    engine::SceneObject& prop =
        Put(parent, "Bush", at, vec3(scale), at.z * 17.0f, bushMesh, {FlatMaterial("Bush", color)});
    Solid(prop, vec3(1.6f, 0.8f, 1.0f), vec3(0.0f, 0.4f, 0.0f));
    return prop;
}

engine::SceneObject& WorldPropKit::Cactus(engine::SceneObject& parent, glm::vec3 at, float scale,
                                          float yaw) {
    engine::SceneObject& prop = Put(parent, "Cactus", at, vec3(scale), yaw, cactusMesh, {cactus});
    // Half the width is 0.35, just over the trunk's 0.32 radius, so the arms don't stop the
    // runner.
    Solid(prop, vec3(0.7f, 2.9f, 0.7f), vec3(0.0f, 1.45f, 0.0f));
    return prop;
}

// The ball is centred on the given point, so only its upper half shows: a size of (8, 6) gives a
// swell 8 wide along x, 6 deep along z and 0.25 high. It has no collider.
engine::SceneObject& WorldPropKit::Mound(engine::SceneObject& parent, glm::vec3 at, glm::vec2 size,
                                         const engine::Color& color) {
    return Put(parent, "Mound", at, vec3(size.x, 0.5f, size.y), 0.0f, moundMesh,
               {FlatMaterial("Mound", color)});
}

engine::SceneObject& WorldPropKit::Mesa(engine::SceneObject& parent, glm::vec3 at, glm::vec3 size,
                                        const engine::Color& side, const engine::Color& top) {
    engine::SceneObject& prop = Put(parent, "Mesa", at, size, 0.0f, mesaMesh,
                                    {FlatMaterial("MesaSide", side), FlatMaterial("MesaTop", top)});
    // A unit box is enough because the object's scale is the mesa's size: (10, 4, 8) gives a solid
    // 10 by 4 by 8 whose bottom is on the ground.
    Solid(prop, vec3(1.0f, 1.0f, 1.0f), vec3(0.0f, 0.5f, 0.0f));
    return prop;
}

engine::SceneObject& WorldPropKit::Crystal(engine::SceneObject& parent, glm::vec3 at, float scale,
                                           float yaw, const engine::Color& color) {
    engine::SceneObject& prop = Put(parent, "Crystal", at, vec3(scale), yaw, crystalMesh,
                                    {Glowing("Crystal", color, 0.35f)});
    Solid(prop, vec3(0.9f, 1.8f, 0.9f), vec3(0.0f, 0.9f, 0.0f));
    return prop;
}

engine::SceneObject& WorldPropKit::Volcano(engine::SceneObject& parent, glm::vec3 at, float scale) {
    engine::SceneObject& prop =
        Put(parent, "Volcano", at, vec3(scale), 0.0f, volcanoMesh, {ash, lava});
    // Narrower than the cone: the box ends 3 from the centre while the foot of the slope reaches
    // 5, so the outer skirt doesn't block.
    Solid(prop, vec3(6.0f, 4.0f, 6.0f), vec3(0.0f, 2.0f, 0.0f));
    return prop;
}

engine::SceneObject& WorldPropKit::GlowStrip(engine::SceneObject& parent, glm::vec3 centre,
                                             glm::vec2 size, float yaw,
                                             const engine::Color& color) {
    // Lifted by 0.015 and 0.02 thick, the strip spans 0.005 to 0.025 above the given centre. The
    // small gap keeps it from flickering against ground at the same height.
    return Put(parent, "GlowStrip", centre + vec3(0.0f, 0.015f, 0.0f), vec3(size.x, 0.02f, size.y),
               yaw, cube, {Glowing("GlowStrip", color, 0.25f)});
}

engine::SceneObject& WorldPropKit::Lollipop(engine::SceneObject& parent, glm::vec3 at, float scale,
                                            float yaw, const engine::Color& color) {
    engine::SceneObject& prop = Put(
        parent, "Lollipop", at, vec3(scale), yaw, lollipopMesh,
        {stick,
         TexturedMaterial("Candy", color, engine::TextureKind::Stripes, glm::vec2(3.0f, 1.0f))});
    // Follows the thin stick, not the candy, which is 1.4 wide.
    Solid(prop, vec3(0.3f, 3.2f, 0.3f), vec3(0.0f, 1.6f, 0.0f));
    return prop;
}

engine::SceneObject& WorldPropKit::Gumdrop(engine::SceneObject& parent, glm::vec3 at, float scale,
                                           const engine::Color& color) {
    engine::SceneObject& prop = Put(parent, "Gumdrop", at, vec3(scale), 0.0f, gumdropMesh,
                                    {Glowing("Gumdrop", color, 0.1f)});
    Solid(prop, vec3(1.1f, 0.8f, 1.1f), vec3(0.0f, 0.4f, 0.0f));
    return prop;
}

// Radius stretches x and z only, since the mesh has unit radius; height stays at 1, so wide
// craters keep the same low rim. No collider is added.
engine::SceneObject& WorldPropKit::Crater(engine::SceneObject& parent, glm::vec3 at, float radius,
                                          const engine::Color& rim, const engine::Color& floor) {
    return Put(parent, "Crater", at, vec3(radius, 1.0f, radius), 0.0f, craterMesh,
               {FlatMaterial("CraterRim", rim), FlatMaterial("CraterFloor", floor)});
}

engine::SceneObject& WorldPropKit::Flag(engine::SceneObject& parent, glm::vec3 at, float yaw,
                                        const engine::Color& cloth) {
    engine::SceneObject& prop =
        Put(parent, "Flag", at, vec3(1.0f), yaw, flagMesh, {pole, FlatMaterial("Flag", cloth)});
    Solid(prop, vec3(0.3f, 2.6f, 0.3f), vec3(0.0f, 1.3f, 0.0f));
    return prop;
}

engine::SceneObject& WorldPropKit::Boulder(engine::SceneObject& parent, glm::vec3 at, float scale,
                                           float yaw, const engine::Color& color) {
    engine::SceneObject& prop =
        Put(parent, "Boulder", at, vec3(scale), yaw, boulderMesh, {FlatMaterial("Boulder", color)});
    // Slightly smaller than the stone, whose stretched ball is about 1.56 by 1.2 across, so the
    // runner gets close to the visible surface before stopping.
    Solid(prop, vec3(1.4f, 0.8f, 1.1f), vec3(0.0f, 0.4f, 0.0f));
    return prop;
}

}  // namespace content
