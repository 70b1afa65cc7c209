#include "content/areas/LobbyArea.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/areas/WorldPlans.h"
#include "content/kits/AreaKits.h"
#include "content/kits/WaterKit.h"
#include "content/look/Look.h"
#include "engine/scene/World.h"
#include "gameplay/progression/LevelTeleport.h"

namespace content {

namespace {

using glm::vec3;
using L = LobbyArea;

constexpr float kHedgeHeight = 1.2f;
constexpr float kPathWidth = 2.2f;

// Paths overlap where they meet at the spawn; each lies this much above the one before, so
// the overlaps never flicker between two strips at the same height.
constexpr float kPathStep = 0.004f;

// A path strip from a to b (on the ground), the layer-th to be laid.
void Path(PropKit& props, engine::SceneObject& root, vec3 a, vec3 b, int layer) {
    const vec3 d = b - a;
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    props.Strip(root, "Path",
                (a + b) * 0.5f + vec3(0.0f, kPathStep * static_cast<float>(layer), 0.0f),
                glm::vec2(kPathWidth, glm::length(d) + kPathWidth), yaw, palette::kGrassPath);
}

void Scenery(PropKit& props, engine::SceneObject& root) {
    props.Ground(root, "LobbyGround", vec3(L::kHalfSize * 2.0f, 1.0f, L::kHalfSize * 2.0f),
                 palette::kGrass, vec3(0.0f), /*checker=*/true);
    int layer = 0;
    for (const WorldPlan& plan : WorldPlans()) {
        Path(props, root, L::kSpawn, plan.lobbyPortal, layer++);
    }
    Path(props, root, L::kSpawn, L::kLightPad, layer++);
    Path(props, root, L::kSpawn, L::kPool + vec3(L::kPoolSize, 0.0f, L::kPoolSize * 0.5f), layer++);

    // Hedges all round: the park's edge, and what keeps the runner in it.
    const float edge = L::kHalfSize - 0.6f;
    const float length = L::kHalfSize * 2.0f;
    props.Hedge(root, vec3(0.0f, 0.0f, edge), vec3(length, kHedgeHeight, 1.2f));
    props.Hedge(root, vec3(0.0f, 0.0f, -edge), vec3(length, kHedgeHeight, 1.2f));
    props.Hedge(root, vec3(edge, 0.0f, 0.0f), vec3(1.2f, kHedgeHeight, length));
    props.Hedge(root, vec3(-edge, 0.0f, 0.0f), vec3(1.2f, kHedgeHeight, length));

    // None stands right behind a portal, where its crown would cut through the world's title.
    const vec3 trees[] = {{-8.0f, 0, 19.5f},   {-14.0f, 0, 19.5f}, {14.0f, 0, 19.5f},
                          {8.0f, 0, 19.5f},    {-19.5f, 0, -8.5f}, {19.5f, 0, -4.5f},
                          {-18.0f, 0, -16.0f}, {-4.5f, 0, -19.0f}, {2.0f, 0, -18.0f},
                          {12.0f, 0, -17.0f},  {18.0f, 0, -12.0f}, {-20.0f, 0, 11.8f},
                          {20.0f, 0, 11.8f}};
    float yaw = 0.0f;
    for (const vec3& at : trees) {
        props.Tree(root, at, 0.9f + 0.1f * std::fmod(yaw, 3.0f), yaw * 37.0f);
        yaw += 1.0f;
    }
    // Clear of the level-up platform and the shop's place beside it.
    const vec3 flowers[] = {{-7.0f, 0, 2.6f},  {7.0f, 0, 2.6f},   {-8.5f, 0, 9.5f},
                            {8.5f, 0, 9.5f},   {-4.0f, 0, -5.0f}, {14.5f, 0, 4.0f},
                            {-14.5f, 0, 4.0f}, {6.0f, 0, -12.0f}};
    for (const vec3& at : flowers) {
        props.Flowers(root, at, at.x * 20.0f);
    }
    props.Rock(root, L::kPool + vec3(-1.2f, 0.0f, 2.0f), 0.9f, 20.0f);
    props.Rock(root, L::kPool + vec3(-1.0f, 0.0f, 6.0f), 0.7f, 75.0f);
}

// Orbs in lines and rings that lead from the spawn to everything worth running to.
void Orbs(OrbKit& orbs, engine::SceneObject& root) {
    const auto toward = [](vec3 from, vec3 to, float distance) {
        return from + glm::normalize(to - from) * distance;
    };
    orbs.Ring(root, L::kSpawn, 2.6f, 8, 22.5f);
    // Up the middle to a ring between the platforms, and on from there to each portal.
    const vec3 crossing(0.0f, 0.0f, 10.5f);
    orbs.Line(root, vec3(0.0f, 0.0f, 3.8f), vec3(0.0f, 0.0f, 7.6f), 3);
    orbs.Ring(root, crossing, 1.8f, 6, 30.0f);
    // Each portal's pair of orbs starts from the nearer ring: the crossing for those at the back,
    // the spawn's for those down the sides, whose way would otherwise cross the platforms.
    for (const WorldPlan& plan : WorldPlans()) {
        const bool fromSpawn =
            glm::distance(L::kSpawn, plan.lobbyPortal) < glm::distance(crossing, plan.lobbyPortal);
        const vec3 from = fromSpawn ? L::kSpawn : crossing;
        orbs.Line(root, toward(from, plan.lobbyPortal, fromSpawn ? 3.8f : 2.8f),
                  toward(plan.lobbyPortal, from, 2.2f), 2);
    }
    // Half rings round the outer sides of the level-up platform and the shop's place.
    orbs.Arc(root, L::kLevelUpPlatform, 2.9f, 190.0f, 350.0f, 5);
    orbs.Arc(root, L::kShopPlace, 2.9f, 10.0f, 170.0f, 5);
    orbs.Line(root, toward(L::kSpawn, L::kLightPad, 3.8f), toward(L::kLightPad, L::kSpawn, 3.0f),
              4);
    const vec3 poolCentre = L::kPool + vec3(L::kPoolSize * 0.5f, 0.0f, L::kPoolSize * 0.5f);
    orbs.Arc(root, poolCentre, L::kPoolSize * 0.5f + 1.8f, 20.0f, 160.0f, 6);
}

}  // namespace

LobbyArea LobbyArea::Build(engine::World& world, AreaKits& kits) {
    LobbyArea area;
    engine::SceneObject& root = world.CreateObject("Lobby");
    root.SetPosition(kOrigin);
    area.root = &root;
    Scenery(kits.props, root);

    area.levelUp = &kits.platforms.LevelUpPlatform(root, kLevelUpPlatform);
    for (const WorldPlan& plan : WorldPlans()) {
        area.worldPortals.push_back(
            &kits.portals.Portal(root, PortalPlan{std::string("PortalTo") + plan.scene, plan.title,
                                                  plan.requiredLevel, plan.lobbyPortal, 0.0f}));
    }

    engine::MeshRenderer& lampA = kits.props.LampPost(root, kLightPad + vec3(-2.6f, 0.0f, 1.6f));
    engine::MeshRenderer& lampB = kits.props.LampPost(root, kLightPad + vec3(2.6f, 0.0f, 1.6f));
    area.lightPad = &kits.platforms.LightPad(root, kLightPad, {&lampA, &lampB},
                                             kits.props.LampOff(), kits.props.LampOn());
    kits.props.Label(root, "LIGHTS!", kLightPad + vec3(0.0f, 3.2f, 0.0f), 0.75f, palette::kText);

    area.pool = &WaterKit::Pool(root, kPool, kPoolSize, 16);
    Orbs(kits.orbs, root);
    return area;
}

}  // namespace content
