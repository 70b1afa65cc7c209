/*
 * Furnishes the beach under a given root object: Scenery lays the ground, sea and walls and then
 * the props, and Orbs sets out the pickups. The two share no state, only coordinates written out
 * in both, so a prop that has orbs around it must be moved in both places. The shore lies towards
 * positive z.
 */
#include "content/areas/BeachArea.h"

#include "content/kits/AreaKits.h"
#include "content/kits/WaterKit.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

constexpr float kWallHeight = 3.0f;
constexpr float kHalfWidth = 18.0f;
// The sand runs from the back wall to the shore; the sea lies beyond. The back lies far enough
// behind the home portal that the camera, trailing a runner who has just arrived there, still
// looks down on sand.
constexpr float kBack = -20.0f;
constexpr float kShore = 8.0f;

void SandAndSea(PropKit& props, engine::SceneObject& root) {
    // From -20 to 8 the sand is 28 deep and centred on z = -6; the ground and the side walls use
    // the same two figures, so moving either edge moves them together.
    const float depth = kShore - kBack;
    props.Ground(root, "BeachGround", vec3(kHalfWidth * 2.0f, 1.0f, depth), palette::kSand,
                 vec3(0.0f, 0.0f, (kShore + kBack) * 0.5f));
    // Centred 1.2 before the shore and 2.4 deep, the strip covers z from 5.6 to 8 and ends where
    // the sea begins.
    props.Strip(root, "WetSand", vec3(0.0f, 0.0f, kShore - 1.2f),
                glm::vec2(kHalfWidth * 2.0f, 2.4f), 0.0f, palette::kWetSand);
    // The sea starts 6 beyond the sand's left edge and is 12 wider than it, so it reaches 6 past
    // both sides: x from -24 to 24.
    WaterKit::Sea(root, vec3(-kHalfWidth - 6.0f, 0.0f, kShore), kHalfWidth * 2.0f + 12.0f, 28);
    // Each wall is 1 thick with its centre half a unit outside the sand, which puts its inner face
    // right on the edge. Three sides are walled here; the shore is not.
    props.Wall(root, vec3(-kHalfWidth - 0.5f, kWallHeight * 0.5f, (kShore + kBack) * 0.5f),
               vec3(1.0f, kWallHeight, depth));
    props.Wall(root, vec3(kHalfWidth + 0.5f, kWallHeight * 0.5f, (kShore + kBack) * 0.5f),
               vec3(1.0f, kWallHeight, depth));
    props.Wall(root, vec3(0.0f, kWallHeight * 0.5f, kBack - 0.5f),
               vec3(kHalfWidth * 2.0f, kWallHeight, 1.0f));
}

void BeachProps(PropKit& props, engine::SceneObject& root) {
    const vec3 palms[] = {{-14.0f, 0, -13.0f}, {-15.5f, 0, -4.0f}, {-13.0f, 0, 4.0f},
                          {14.0f, 0, -12.0f},  {15.5f, 0, -2.0f},  {12.5f, 0, 4.5f},
                          {-6.0f, 0, -14.5f},  {6.5f, 0, -14.5f},  {-9.0f, 0, 1.0f},
                          {-3.8f, 0, 2.0f},    {3.4f, 0, -6.0f}};
    // One number varies both turn and size: 67 leaves 1 when divided by 3, so the scales run 1.0,
    // 1.08, 1.16 and round again.
    float turn = 0.0f;
    for (const vec3& at : palms) {
        props.Palm(root, at, 1.0f + 0.08f * static_cast<float>(static_cast<int>(turn) % 3), turn);
        turn += 67.0f;
    }
    props.Umbrella(root, vec3(-6.0f, 0.0f, -4.0f), 0.0f);
    props.Towel(root, vec3(-4.6f, 0.0f, -4.6f), 15.0f, palette::kFlowerPink);
    props.Umbrella(root, vec3(8.0f, 0.0f, -6.0f), 40.0f);
    props.Towel(root, vec3(9.4f, 0.0f, -6.8f), -20.0f, palette::kOrb);
    props.Sandcastle(root, vec3(5.0f, 0.0f, 1.0f), 20.0f);
    props.Rock(root, vec3(-11.0f, 0.0f, 6.5f), 1.0f, 10.0f);
    props.Rock(root, vec3(10.0f, 0.0f, 7.0f), 0.8f, 50.0f);
    props.Label(root, "BEACH", vec3(0.0f, 2.4f, 5.8f), 1.1f, palette::kUmbrellaRed);
}

}  // namespace

void BeachArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    SandAndSea(kits.props, root);
    BeachProps(kits.props, root);
}

void BeachArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    // From the portal up the beach, around where a runner starts.
    orbs.Line(root, vec3(0.0f, 0.0f, -9.5f), vec3(0.0f, 0.0f, -6.5f), 3);
    orbs.Line(root, vec3(0.0f, 0.0f, -0.8f), vec3(0.0f, 0.0f, 3.2f), 3);
    orbs.Line(root, vec3(-14.0f, 0.0f, 5.2f), vec3(10.0f, 0.0f, 5.2f), 9);
    // This ring circles the sandcastle and the arc below bends round the first umbrella; their
    // centres repeat the positions in BeachProps.
    orbs.Ring(root, vec3(5.0f, 0.0f, 1.0f), 2.6f, 6, 30.0f);
    orbs.Arc(root, vec3(-6.0f, 0.0f, -4.0f), 3.2f, 100.0f, 300.0f, 5);
}

}  // namespace content
