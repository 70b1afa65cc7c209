/*
 * Builds the two outlying worlds, each under one root object moved to its origin, so everything
 * below is placed in local coordinates. Both builds go the same way: ground and edges, then props,
 * the portal home and the orbs, made through the shared AreaKits. Each returns a small struct of
 * pointers to created objects. Several orb paths circle a prop by repeating its numbers, so moving
 * one means moving the other.
 */
#include "content/gameplay/WorldAreas.h"

#include "content/gameplay/AreaKits.h"
#include "content/gameplay/Look.h"
#include "content/gameplay/WaterKit.h"
#include "engine/scene/World.h"
#include "gameplay/LevelTeleport.h"

namespace content {

namespace {

using glm::vec3;

constexpr float kWallHeight = 3.0f;
// A portal home is always open and carries no level label.
constexpr int kHomeLevel = 0;
// Home portals stand at the back of their world and face into it, toward the runner's return.
constexpr float kFacingTheWorld = 180.0f;

}  // namespace

BeachArea BeachArea::Build(engine::World& world, AreaKits& kits) {
    BeachArea area;
    engine::SceneObject& root = world.CreateObject("Beach");
    root.SetPosition(kOrigin);
    area.root = &root;
    PropKit& props = kits.props;

    const float depth = kShore - kBack;
    props.Ground(root, "BeachGround", vec3(kHalfWidth * 2.0f, 1.0f, depth), palette::kSand,
                 vec3(0.0f, 0.0f, (kShore + kBack) * 0.5f));
    // Centred half its 2.4 depth short of the shore, so the strip covers z 5.6 to 8 and ends where
    // the sea begins.
    props.Strip(root, "WetSand", vec3(0.0f, 0.0f, kShore - 1.2f),
                glm::vec2(kHalfWidth * 2.0f, 2.4f), 0.0f, palette::kWetSand);
    // The sea reaches 6 units past each side of the sand: its left corner is at x = -24 and it is
    // 48 wide, so its ends lie outside the side walls.
    area.sea =
        &WaterKit::Sea(root, vec3(-kHalfWidth - 6.0f, 0.0f, kShore), kHalfWidth * 2.0f + 12.0f, 28);
    // Each wall is 1 thick and set 0.5 outside the limit, so its inner face lies on the edge of
    // the sand, here x = -18.
    props.Wall(root, vec3(-kHalfWidth - 0.5f, kWallHeight * 0.5f, (kShore + kBack) * 0.5f),
               vec3(1.0f, kWallHeight, depth));
    props.Wall(root, vec3(kHalfWidth + 0.5f, kWallHeight * 0.5f, (kShore + kBack) * 0.5f),
               vec3(1.0f, kWallHeight, depth));
    props.Wall(root, vec3(0.0f, kWallHeight * 0.5f, kBack - 0.5f),
               vec3(kHalfWidth * 2.0f, kWallHeight, 1.0f));

    const vec3 palms[] = {{-14.0f, 0, -13.0f}, {-15.5f, 0, -4.0f}, {-13.0f, 0, 4.0f},
                          {14.0f, 0, -12.0f},  {15.5f, 0, -2.0f},  {12.5f, 0, 4.5f},
                          {-6.0f, 0, -14.5f},  {6.5f, 0, -14.5f},  {-9.0f, 0, 1.0f},
                          {-3.8f, 0, 2.0f},    {3.4f, 0, -6.0f}};
    float turn = 0.0f;
    for (const vec3& at : palms) {
        // The turn also picks the size: 0, 67 and 134 leave remainders 0, 1 and 2, so the palms
        // cycle through 1.0, 1.08 and 1.16.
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

    area.homePortal = &kits.portals.Portal(
        root, PortalPlan{"PortalHomeFromBeach", "LOBBY", kHomeLevel, kHomePortal, kFacingTheWorld});

    OrbKit& orbs = kits.orbs;
    // From the portal up the beach, around where a runner starts.
    orbs.Line(root, vec3(0.0f, 0.0f, -9.5f), vec3(0.0f, 0.0f, -6.5f), 3);
    // Starts beyond the spawn at z = -3.5; with the line before it ending at -6.5, an arriving
    // runner stands in a gap between the two.
    orbs.Line(root, vec3(0.0f, 0.0f, -0.8f), vec3(0.0f, 0.0f, 3.2f), 3);
    orbs.Line(root, vec3(-14.0f, 0.0f, 5.2f), vec3(10.0f, 0.0f, 5.2f), 9);
    orbs.Ring(root, vec3(5.0f, 0.0f, 1.0f), 2.6f, 6, 30.0f);
    orbs.Arc(root, vec3(-6.0f, 0.0f, -4.0f), 3.2f, 100.0f, 300.0f, 5);
    return area;
}

SnowfieldArea SnowfieldArea::Build(engine::World& world, AreaKits& kits) {
    SnowfieldArea area;
    engine::SceneObject& root = world.CreateObject("Snowfield");
    root.SetPosition(kOrigin);
    area.root = &root;
    PropKit& props = kits.props;

    props.Ground(root, "SnowGround", vec3(kHalfSize * 2.0f, 1.0f, kHalfSize * 2.0f),
                 palette::kSnow);
    props.Strip(root, "Trail", vec3(0.0f, 0.0f, -4.0f), glm::vec2(2.4f, 18.0f), 0.0f,
                palette::kSnowPath);
    props.Strip(root, "FrozenPond", vec3(9.0f, 0.0f, -6.0f), glm::vec2(6.5f, 5.0f), 10.0f,
                palette::kIce);
    // Snow banks round the field: its edge, and its walls.
    const float edge = kHalfSize - 0.7f;
    const float length = kHalfSize * 2.0f;
    // One material shared by the four banks, put in place of the one Hedge gave them.
    const auto bank = FlatMaterial("SnowBank", palette::kSnowPath);
    for (const float side : {-1.0f, 1.0f}) {
        // Each side yields two banks, one across z and one across x. At 17.3 with a thickness of
        // 1.4, their outer faces meet the ground's edge at 18.
        for (engine::SceneObject* wall :
             {&props.Hedge(root, vec3(0.0f, 0.0f, edge * side), vec3(length, 1.0f, 1.4f)),
              &props.Hedge(root, vec3(edge * side, 0.0f, 0.0f), vec3(1.4f, 1.0f, length))}) {
            wall->GetBehaviour<engine::MeshRenderer>()->SetSharedMaterial(bank);
        }
    }

    const vec3 pines[] = {{-15.0f, 0, 15.0f}, {-12.0f, 0, 13.5f},  {-14.5f, 0, 10.5f},
                          {13.0f, 0, 15.0f},  {15.5f, 0, 11.5f},   {11.0f, 0, 12.0f},
                          {-15.0f, 0, -6.0f}, {-13.0f, 0, -10.0f}, {-15.5f, 0, -14.5f},
                          {15.0f, 0, -15.0f}, {4.0f, 0, 15.5f},    {-4.5f, 0, 15.0f},
                          {-6.0f, 0, -15.5f}, {6.0f, 0, -15.5f},   {-8.0f, 0, 5.0f}};
    float turn = 0.0f;
    for (const vec3& at : pines) {
        // Steps of 41 leave remainders 0, 2 and 1, giving sizes 0.95, 1.15 and 1.05 in turn.
        props.Pine(root, at, 0.95f + 0.1f * static_cast<float>(static_cast<int>(turn) % 3), turn);
        turn += 41.0f;
    }
    const vec3 snowmen[] = {{-3.6f, 0, 0.5f}, {4.0f, 0, 5.5f}, {-10.0f, 0, 9.0f}};
    for (const vec3& at : snowmen) {
        props.Snowman(root, at, 180.0f + at.x * 4.0f);
    }
    props.Rock(root, vec3(12.8f, 0.0f, -8.5f), 0.8f, 30.0f);
    props.Rock(root, vec3(13.0f, 0.0f, -3.0f), 0.6f, 80.0f);
    props.Label(root, "SNOWFIELD", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kSpeedSlow);

    area.homePortal = &kits.portals.Portal(
        root,
        PortalPlan{"PortalHomeFromSnowfield", "LOBBY", kHomeLevel, kHomePortal, kFacingTheWorld});

    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 6.0f), 5);
    // Reuses the snowmen's own list, so a moved or added snowman takes its orb ring along.
    for (const vec3& at : snowmen) {
        orbs.Ring(root, at, 2.2f, 6, 15.0f);
    }
    // Shares the frozen pond's centre. The pond's half diagonal is about 4.1, so a radius of 4.3
    // keeps the orbs just off the ice.
    orbs.Arc(root, vec3(9.0f, 0.0f, -6.0f), 4.3f, 200.0f, 340.0f, 4);
    return area;
}

}  // namespace content
