/*
 * Builds scenery in two stages. At construction the Build functions merge primitives into meshes,
 * one group per colour, and the materials are made beside them. Later a call such as Tree or Palm
 * has Prop create an object under the parent, pose it and attach mesh and materials, then Block
 * adds a box collider if the prop is solid. The stages meet only by position: the nth group of a
 * mesh takes the nth material in the list given to Prop, so reordering one means reordering the
 * other. Baked shapes put the ground at y = 0; Ground, Strip and Hedge stretch a unit cube
 * instead.
 */
#include "content/kits/PropKit.h"

#include <vector>

#include "content/kits/MeshKit.h"
#include "content/look/Look.h"
#include "engine/base/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/World.h"
#include "gameplay/FloatingText.h"

namespace content {

namespace {

using engine::Primitives;
using glm::vec3;

// How far a label bobs: FloatingText adds its swing every frame, so the swing is about
// kLabelBob / 100 / (frame time x speed), a fifth of a unit at 60 frames a second.
constexpr float kLabelBob = 0.7f;
// Raising the speed shrinks the swing, as both sit in the formula above: 0.7 / 100 / (1/60 x 2) =
// 0.21, while a speed of 4 would give about 0.1. Tune the two together.
constexpr float kLabelBobSpeed = 2.0f;

// Cylinders and spheres are placed by their middle, so a 1.6 high trunk at y 0.8 stands on the
// ground. The big crown sphere reaches down to 1.2 and swallows the trunk's top at 1.6. Trunk
// group first, crown second, as Tree lists its materials.
std::shared_ptr<engine::Mesh> BuildTree() {
    return CombineMeshes("Tree",
                         {{{Primitives::Cylinder(0.22f, 1.6f, 7), Place(vec3(0.0f, 0.8f, 0.0f))}},
                          {{Primitives::Sphere(1.1f, 8, 6), Place(vec3(0.0f, 2.3f, 0.0f))},
                           {Primitives::Sphere(0.75f, 7, 5), Place(vec3(0.55f, 2.85f, 0.25f))},
                           {Primitives::Sphere(0.65f, 7, 5), Place(vec3(-0.5f, 2.7f, -0.3f))}}});
}

// The sphere is squashed to about 0.45 half height but centred at 0.25, so its underside sinks
// roughly 0.2 into the ground and no gap shows on the flat.
std::shared_ptr<engine::Mesh> BuildRock() {
    return CombineMeshes(
        "Rock",
        {{{Primitives::Sphere(0.6f, 6, 4),
           Place(vec3(0.0f, 0.25f, 0.0f), vec3(0.0f, 0.0f, 8.0f), vec3(1.3f, 0.75f, 1.0f))}}});
}

// Blossoms are spheres half sunk in a thin disc of leaves; the farthest spot lies about 0.63 from
// the middle, inside the disc's 0.8 radius.
std::shared_ptr<engine::Mesh> BuildFlowers() {
    std::vector<MeshPart> pink;
    std::vector<MeshPart> yellow;
    const vec3 spots[] = {{0.0f, 0.18f, 0.0f},   {0.45f, 0.15f, 0.2f},   {-0.4f, 0.16f, 0.3f},
                          {0.2f, 0.17f, -0.45f}, {-0.3f, 0.15f, -0.35f}, {0.55f, 0.14f, -0.3f}};
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        // Even spots go pink and odd ones yellow, three of each from the six. Both groups need at
        // least one part to keep the three sub-meshes in step with the three materials Flowers
        // passes.
        auto& group = i % 2 == 0 ? pink : yellow;
        group.push_back({Primitives::Sphere(0.16f, 6, 4), Place(spots[i])});
    }
    std::vector<MeshPart> leaves{{Primitives::Cylinder(0.8f, 0.08f, 8), Place(vec3(0, 0.04f, 0))}};
    return CombineMeshes("Flowers", {leaves, pink, yellow});
}

// Pole, foot and cap form one group because they share one material. The cap's top ends at 2.66,
// just under the lamp head that LampPost hangs at 2.95 with a radius of 0.28; change the pole's
// height and that offset has to follow.
std::shared_ptr<engine::Mesh> BuildLampPost() {
    return CombineMeshes(
        "LampPost", {{{Primitives::Cylinder(0.09f, 2.6f, 6), Place(vec3(0.0f, 1.3f, 0.0f))},
                      {Primitives::Cylinder(0.25f, 0.12f, 8), Place(vec3(0.0f, 0.06f, 0.0f))},
                      {Primitives::Cylinder(0.2f, 0.08f, 8), Place(vec3(0.0f, 2.62f, 0.0f))}}});
}

std::shared_ptr<engine::Mesh> BuildPalm() {
    // A trunk of tilted segments that curves away from the root, leaves fanned around the top.
    std::vector<MeshPart> trunkParts;
    // Foot of the next trunk segment. After the loop it marks the crown, about (0.9, 4.2, 0), and
    // the leaves and nuts are placed from it, so changes to the trunk carry them along.
    vec3 at(0.0f);
    float tilt = 4.0f;
    for (int i = 0; i < 6; ++i) {
        const float radius = 0.24f - 0.02f * static_cast<float>(i);
        trunkParts.push_back({Primitives::Cylinder(radius, 0.75f, 7),
                              Place(at + vec3(0.0f, 0.36f, 0.0f), vec3(0.0f, 0.0f, -tilt))});
        // Each step climbs 0.7 while a segment is 0.75 long, so neighbours overlap and the bends
        // show no gap. The sideways step grows with i (0, 0.06, ... 0.3), which makes the curve.
        at += vec3(0.0f, 0.7f, 0.0f) + vec3(0.06f * static_cast<float>(i), 0.0f, 0.0f);
        // The lean grows from 4 to 19 degrees over the six segments. It is passed negated, since a
        // negative turn about z tips the top towards +x, the way the foot moves.
        tilt += 3.0f;
    }
    std::vector<MeshPart> leaves;
    for (int i = 0; i < 7; ++i) {
        const float yaw = 360.0f / 7.0f * static_cast<float>(i);
        const glm::quat turn = engine::QuatFromEuler(vec3(0.0f, yaw, 0.0f));
        // The direction the leaf points in, from the same yaw that turns its box, so the long side
        // lies along it. The box is 2.1 long with its middle 1.0 out, so its inner end just
        // reaches the crown. The 22 degree pitch lowers the outer end.
        const vec3 out = turn * vec3(0.0f, 0.0f, 1.0f);
        leaves.push_back(
            {Primitives::Cube(1.0f), Place(at + out * 1.0f + vec3(0.0f, -0.15f, 0.0f),
                                           vec3(22.0f, yaw, 0.0f), vec3(0.5f, 0.07f, 2.1f))});
    }
    std::vector<MeshPart> nuts;
    for (int i = 0; i < 3; ++i) {
        const glm::quat turn =
            engine::QuatFromEuler(vec3(0.0f, 120.0f * static_cast<float>(i) + 30.0f, 0.0f));
        // The turn is about y only, so the nuts stay 0.2 below the crown and 0.25 out from it, at
        // yaws of 30, 150 and 270 degrees.
        nuts.push_back(
            {Primitives::Sphere(0.16f, 6, 4), Place(at + turn * vec3(0.0f, -0.2f, 0.25f))});
    }
    return CombineMeshes("Palm", {trunkParts, leaves, nuts});
}

// Cones are placed by their base, unlike cylinders: the canopy runs from 2.05 to 2.6 and hides the
// pole's top at 2.4.
std::shared_ptr<engine::Mesh> BuildUmbrella() {
    return CombineMeshes("Umbrella",
                         {{{Primitives::Cylinder(0.05f, 2.4f, 6), Place(vec3(0.0f, 1.2f, 0.0f))}},
                          {{ConeMesh(1.5f, 0.55f, 10), Place(vec3(0.0f, 2.05f, 0.0f))}}});
}

// One material, so everything goes into a single group: a 0.6 high block, four roofed corner
// towers and a taller keep in the middle.
std::shared_ptr<engine::Mesh> BuildCastle() {
    std::vector<MeshPart> parts{{Primitives::Cube(1.0f), Place(vec3(0.0f, 0.3f, 0.0f), vec3(0.0f),
                                                               vec3(1.4f, 0.6f, 1.4f))}};
    for (const vec3 corner : {vec3(-0.6f, 0.0f, -0.6f), vec3(0.6f, 0.0f, -0.6f),
                              vec3(-0.6f, 0.0f, 0.6f), vec3(0.6f, 0.0f, 0.6f)}) {
        // The tower's middle is raised by half its height, while its roof sits with its base at
        // the full height, 1.0. A new tower height has to change both.
        parts.push_back({Primitives::Cylinder(0.28f, 1.0f, 8), Place(corner + vec3(0, 0.5f, 0))});
        parts.push_back({ConeMesh(0.32f, 0.4f, 8), Place(corner + vec3(0.0f, 1.0f, 0.0f))});
    }
    parts.push_back({Primitives::Cylinder(0.35f, 1.3f, 8), Place(vec3(0.0f, 0.65f, 0.0f))});
    parts.push_back({ConeMesh(0.42f, 0.5f, 8), Place(vec3(0.0f, 1.3f, 0.0f))});
    return CombineMeshes("Sandcastle", {parts});
}

// The three green cones overlap in height (0.6 to 2.3, 1.5 to 3.0, 2.35 to 3.65). The snow cap
// starts at 3.08, where the top cone is about 0.31 in radius; at 0.33 the cap stays just outside
// it, so the two surfaces don't fight.
std::shared_ptr<engine::Mesh> BuildPine() {
    return CombineMeshes(
        "Pine", {{{Primitives::Cylinder(0.2f, 0.8f, 6), Place(vec3(0.0f, 0.4f, 0.0f))}},
                 {{ConeMesh(1.3f, 1.7f, 9), Place(vec3(0.0f, 0.6f, 0.0f))},
                  {ConeMesh(1.0f, 1.5f, 9), Place(vec3(0.0f, 1.5f, 0.0f))},
                  {ConeMesh(0.7f, 1.3f, 9), Place(vec3(0.0f, 2.35f, 0.0f))}},
                 {{ConeMesh(0.33f, 0.6f, 9), Place(vec3(0.0f, 3.08f, 0.0f))},
                  {Primitives::Cylinder(1.05f, 0.06f, 9), Place(vec3(0.0f, 0.62f, 0.0f))}}});
}

// The spheres overlap so the figure holds together, and the lowest sinks 0.08 into the ground.
// Snowman passes its materials in the order of the groups here: snow, coal, carrot, scarf.
std::shared_ptr<engine::Mesh> BuildSnowman() {
    std::vector<MeshPart> body{{Primitives::Sphere(0.7f, 10, 7), Place(vec3(0.0f, 0.62f, 0.0f))},
                               {Primitives::Sphere(0.5f, 10, 7), Place(vec3(0.0f, 1.55f, 0.0f))},
                               {Primitives::Sphere(0.36f, 9, 6), Place(vec3(0.0f, 2.25f, 0.0f))}};
    // Eyes and buttons have their middles almost on the surface of the sphere behind them, so
    // about half of each shows. Moving or resizing a body sphere buries them or leaves them
    // floating. The last two parts are the hat and its brim.
    std::vector<MeshPart> coalParts{
        {Primitives::Sphere(0.06f, 5, 4), Place(vec3(-0.13f, 2.35f, 0.31f))},
        {Primitives::Sphere(0.06f, 5, 4), Place(vec3(0.13f, 2.35f, 0.31f))},
        {Primitives::Sphere(0.07f, 5, 4), Place(vec3(0.0f, 1.7f, 0.47f))},
        {Primitives::Sphere(0.07f, 5, 4), Place(vec3(0.0f, 1.45f, 0.49f))},
        {Primitives::Cylinder(0.3f, 0.42f, 9), Place(vec3(0.0f, 2.72f, 0.0f))},
        {Primitives::Cylinder(0.46f, 0.05f, 9), Place(vec3(0.0f, 2.53f, 0.0f))}};
    // The nose points forward: the cone's axis (+y) turned onto +z.
    std::vector<MeshPart> nose{
        {ConeMesh(0.07f, 0.32f, 7), Place(vec3(0.0f, 2.24f, 0.33f), vec3(90.0f, 0.0f, 0.0f))}};
    std::vector<MeshPart> scarfParts{
        {Primitives::Torus(0.37f, 0.09f, 12, 5), Place(vec3(0.0f, 1.95f, 0.0f))},
        {Primitives::Cube(1.0f),
         Place(vec3(0.25f, 1.7f, 0.3f), vec3(0.0f, 0.0f, 12.0f), vec3(0.14f, 0.45f, 0.05f))}};
    return CombineMeshes("Snowman", {body, coalParts, nose, scarfParts});
}

}  // namespace

// Every mesh is built here, whichever area the kit will serve, so share one kit within a scene
// build: a second one would bake the whole set again.
PropKit::PropKit()
    : cube(Primitives::Cube(1.0f)),
      treeMesh(BuildTree()),
      rockMesh(BuildRock()),
      flowersMesh(BuildFlowers()),
      lampPostMesh(BuildLampPost()),
      lampHeadMesh(Primitives::Sphere(0.28f, 10, 7)),
      palmMesh(BuildPalm()),
      umbrellaMesh(BuildUmbrella()),
      castleMesh(BuildCastle()),
      pineMesh(BuildPine()),
      snowmanMesh(BuildSnowman()),
      trunk(FlatMaterial("Trunk", palette::kTrunk)),
      leaf(FlatMaterial("Leaf", palette::kLeaf)),
      hedge(FlatMaterial("Hedge", palette::kHedge)),
      rock(FlatMaterial("Rock", palette::kRock)),
      stone(FlatMaterial("Stone", palette::kStone)),
      flowerPink(FlatMaterial("FlowerPink", palette::kFlowerPink)),
      flowerYellow(FlatMaterial("FlowerYellow", palette::kFlowerYellow)),
      lampOff(FlatMaterial("LampOff", palette::kStone)),
      lampOn(GlowMaterial("LampOn", palette::kZoneLit)),
      palmTrunk(FlatMaterial("PalmTrunk", palette::kPalmTrunk)),
      palmLeaf(FlatMaterial("PalmLeaf", palette::kPalmLeaf)),
      coconut(FlatMaterial("Coconut", palette::kTrunk)),
      umbrella(TexturedMaterial("Umbrella", palette::kUmbrellaRed, engine::TextureKind::Stripes,
                                glm::vec2(4.0f, 1.0f))),
      castle(FlatMaterial("Sandcastle", palette::kWetSand)),
      pine(FlatMaterial("Pine", palette::kPine)),
      snow(FlatMaterial("Snow", engine::Color::White())),
      coal(FlatMaterial("Coal", palette::kCoal)),
      carrot(FlatMaterial("Carrot", palette::kCarrot)),
      scarf(FlatMaterial("Scarf", palette::kScarf)) {}

// The position is relative to the parent and the yaw is in degrees. The materials must match the
// mesh's groups in number and order.
engine::SceneObject& PropKit::Prop(engine::SceneObject& parent, const char* name, glm::vec3 at,
                                   float scale, float yaw,
                                   const std::shared_ptr<engine::Mesh>& mesh,
                                   std::vector<std::shared_ptr<engine::Material>> materials) {
    engine::SceneObject& prop = parent.GetWorld().CreateObject(name, &parent);
    prop.SetLocalPosition(at);
    prop.SetLocalRotation(engine::QuatFromEuler(vec3(0.0f, yaw, 0.0f)));
    prop.SetLocalScale(scale);
    prop.AddBehaviour<engine::MeshRenderer>(mesh, std::move(materials));
    return prop;
}

// Size and centre are in the prop's own units, before its scale, so the box grows with the prop.
// Callers pass half the height as the centre's y to stand the box on the ground.
void PropKit::Block(engine::SceneObject& prop, glm::vec3 size, glm::vec3 centre) {
    prop.AddBehaviour<engine::BoxCollider>(size).SetCenter(centre);
}

// The checker repeats every 8 units and a repeat holds two squares: an 80 unit side gets 10
// repeats, 20 squares. Dividing by the size keeps the squares equal on slabs of different sizes.
engine::SceneObject& PropKit::Ground(engine::SceneObject& parent, const char* name, glm::vec3 size,
                                     const engine::Color& color, glm::vec3 centre, bool checker) {
    engine::SceneObject& ground = parent.GetWorld().CreateObject(name, &parent);
    // The top face sits at the given centre's height.
    ground.SetLocalPosition(centre - vec3(0.0f, size.y * 0.5f, 0.0f));
    ground.SetLocalScale(size);
    // One square every four units: it shows the runner moving.
    ground.AddBehaviour<engine::MeshRenderer>(
        cube, checker ? TexturedMaterial(name, color, engine::TextureKind::Checker,
                                         glm::vec2(size.x / 8.0f, size.z / 8.0f))
                      : FlatMaterial(name, color));
    // A unit box, because the object's scale already carries the size; passing the size here would
    // apply it twice.
    ground.AddBehaviour<engine::BoxCollider>(vec3(1.0f));
    return ground;
}

// The box is 0.02 thick and raised by half of that, so its underside lies at the given height and
// its top just above, clear of the ground's surface. Strips that cross at the same height share
// one top plane; give them slightly different heights.
engine::SceneObject& PropKit::Strip(engine::SceneObject& parent, const char* name, glm::vec3 centre,
                                    glm::vec2 size, float yaw, const engine::Color& color) {
    engine::SceneObject& strip = parent.GetWorld().CreateObject(name, &parent);
    strip.SetLocalPosition(centre + vec3(0.0f, 0.01f, 0.0f));
    strip.SetLocalRotation(engine::QuatFromEuler(vec3(0.0f, yaw, 0.0f)));
    strip.SetLocalScale(vec3(size.x, 0.02f, size.y));
    strip.AddBehaviour<engine::MeshRenderer>(cube, FlatMaterial(name, color));
    return strip;
}

// The given point is the true middle of the box, not its top or foot: a wall 4 high has to be
// centred at y 2 to stand on ground at 0. The size goes to the collider, as the object keeps its
// scale of 1.
engine::SceneObject& PropKit::Wall(engine::SceneObject& parent, glm::vec3 centre, glm::vec3 size) {
    engine::SceneObject& wall = parent.GetWorld().CreateObject("Wall", &parent);
    wall.SetLocalPosition(centre);
    wall.AddBehaviour<engine::BoxCollider>(size);
    return wall;
}

engine::SceneObject& PropKit::Rock(engine::SceneObject& parent, glm::vec3 at, float scale,
                                   float yaw) {
    engine::SceneObject& prop = Prop(parent, "Rock", at, scale, yaw, rockMesh, {rock});
    Block(prop, vec3(1.4f, 0.8f, 1.1f), vec3(0.0f, 0.4f, 0.0f));
    return prop;
}

// The text also serves as the object's name. Without floating the label simply stays at the given
// point.
engine::SceneObject& PropKit::Label(engine::SceneObject& parent, const char* text, glm::vec3 at,
                                    float size, const engine::Color& color, bool floating) {
    engine::SceneObject& object = parent.GetWorld().CreateObject(text, &parent);
    object.SetLocalPosition(at);
    SignLabel(object, text, size, color).SetKeepOnScreen(true);
    if (floating) {
        auto& bob = object.AddBehaviour<FloatingText>();
        bob.amplitude = kLabelBob;
        bob.speed = kLabelBobSpeed;
    }
    return object;
}

// The box wraps the trunk, not the crown: 0.6 wide against leaves more than 2 wide, so the runner
// can pass close under the branches.
engine::SceneObject& PropKit::Tree(engine::SceneObject& parent, glm::vec3 at, float scale,
                                   float yaw) {
    engine::SceneObject& prop = Prop(parent, "Tree", at, scale, yaw, treeMesh, {trunk, leaf});
    Block(prop, vec3(0.6f, 3.0f, 0.6f), vec3(0.0f, 1.5f, 0.0f));
    return prop;
}

// Here the centre is on the ground and the hedge rises from it, the reverse of Ground, which hangs
// below its point. The unit cube and unit collider both take their size from the scale.
engine::SceneObject& PropKit::Hedge(engine::SceneObject& parent, glm::vec3 centre, glm::vec3 size) {
    engine::SceneObject& prop = parent.GetWorld().CreateObject("Hedge", &parent);
    prop.SetLocalPosition(centre + vec3(0.0f, size.y * 0.5f, 0.0f));
    prop.SetLocalScale(size);
    prop.AddBehaviour<engine::MeshRenderer>(cube, hedge);
    prop.AddBehaviour<engine::BoxCollider>(vec3(1.0f));
    return prop;
}

engine::SceneObject& PropKit::Flowers(engine::SceneObject& parent, glm::vec3 at, float yaw) {
    return Prop(parent, "Flowers", at, 1.0f, yaw, flowersMesh, {leaf, flowerPink, flowerYellow});
}

// Returns the head's renderer, not the post, since that is what gets switched between LampOff and
// LampOn. The head starts unlit and is a child of the post, so it moves with it.
engine::MeshRenderer& PropKit::LampPost(engine::SceneObject& parent, glm::vec3 at) {
    engine::SceneObject& post = Prop(parent, "LampPost", at, 1.0f, 0.0f, lampPostMesh, {coal});
    Block(post, vec3(0.4f, 2.8f, 0.4f), vec3(0.0f, 1.4f, 0.0f));
    engine::SceneObject& head = post.GetWorld().CreateObject("Lamp", &post);
    head.SetLocalPosition(vec3(0.0f, 2.95f, 0.0f));
    return head.AddBehaviour<engine::MeshRenderer>(lampHeadMesh, lampOff);
}

// The box stands upright at the root and doesn't follow the curve; the crown hangs about 0.9 to
// the side, above the box's 3.0 height.
engine::SceneObject& PropKit::Palm(engine::SceneObject& parent, glm::vec3 at, float scale,
                                   float yaw) {
    engine::SceneObject& prop =
        Prop(parent, "Palm", at, scale, yaw, palmMesh, {palmTrunk, palmLeaf, coconut});
    Block(prop, vec3(0.6f, 3.0f, 0.6f), vec3(0.0f, 1.5f, 0.0f));
    return prop;
}

// Only the pole is solid, with a box a little wider than it; the canopy, 1.5 in radius, can be
// walked under.
engine::SceneObject& PropKit::Umbrella(engine::SceneObject& parent, glm::vec3 at, float yaw) {
    engine::SceneObject& prop =
        Prop(parent, "Umbrella", at, 1.0f, yaw, umbrellaMesh, {stone, umbrella});
    Block(prop, vec3(0.3f, 2.4f, 0.3f), vec3(0.0f, 1.2f, 0.0f));
    return prop;
}

// The box spans 0.95 each way, enough for the corner roofs, which reach 0.92. The tower tops rise
// above its 1.2 height.
engine::SceneObject& PropKit::Sandcastle(engine::SceneObject& parent, glm::vec3 at, float yaw) {
    engine::SceneObject& prop = Prop(parent, "Sandcastle", at, 1.0f, yaw, castleMesh, {castle});
    Block(prop, vec3(1.9f, 1.2f, 1.9f), vec3(0.0f, 0.6f, 0.0f));
    return prop;
}

// Built on Strip, so it lies flat with no collider and the runner crosses it freely; the long side
// follows the yaw.
engine::SceneObject& PropKit::Towel(engine::SceneObject& parent, glm::vec3 at, float yaw,
                                    const engine::Color& color) {
    return Strip(parent, "Towel", at, glm::vec2(1.2f, 2.2f), yaw, color);
}

// The box is 0.9 wide against lower branches 2.6 wide, so the runner brushes into the outer
// branches before being stopped.
engine::SceneObject& PropKit::Pine(engine::SceneObject& parent, glm::vec3 at, float scale,
                                   float yaw) {
    engine::SceneObject& prop = Prop(parent, "Pine", at, scale, yaw, pineMesh, {trunk, pine, snow});
    Block(prop, vec3(0.9f, 3.2f, 0.9f), vec3(0.0f, 1.6f, 0.0f));
    return prop;
}

// The box is slightly narrower than the 1.4 wide lowest ball and reaches about to the top of the
// hat, at 2.93.
engine::SceneObject& PropKit::Snowman(engine::SceneObject& parent, glm::vec3 at, float yaw) {
    engine::SceneObject& prop =
        Prop(parent, "Snowman", at, 1.0f, yaw, snowmanMesh, {snow, coal, carrot, scarf});
    Block(prop, vec3(1.3f, 2.9f, 1.3f), vec3(0.0f, 1.45f, 0.0f));
    return prop;
}

}  // namespace content
