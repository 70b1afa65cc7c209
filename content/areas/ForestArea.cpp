/*
 * Plants the forest world and lays out its orbs. Scenery puts down the ground, a border of trees
 * varied by index, then large and small mushrooms, rocks, flowers and the title. Orbs runs through
 * the same table of large toadstools to ring each one; the small mushrooms are known to Scenery
 * alone and get no ring.
 */
#include "content/areas/ForestArea.h"

#include "content/areas/WorldGround.h"
#include "content/kits/AreaKits.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

// Each big toadstool stands in a ring of orbs.
constexpr vec3 kToadstools[] = {{4.5f, 0, 4.5f}, {-9.5f, 0, 8.0f}, {9.5f, 0, -7.5f}};

}  // namespace

void ForestArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    WorldGround{"ForestGround", palette::kMoss, palette::kLeafLitter, palette::kPine}.Lay(
        kits.props, root);
    const vec3 trees[] = {
        {-15.0f, 0, 15.0f},  {-11.5f, 0, 13.5f}, {-15.0f, 0, 9.5f},  {13.0f, 0, 15.0f},
        {15.5f, 0, 11.0f},   {10.0f, 0, 13.0f},  {-15.0f, 0, -5.0f}, {-13.0f, 0, -10.0f},
        {-15.5f, 0, -15.0f}, {15.0f, 0, -15.0f}, {4.0f, 0, 15.5f},   {-4.5f, 0, 15.0f},
        {-6.5f, 0, -15.5f},  {6.5f, 0, -15.5f},  {15.5f, 0, 2.0f},   {-15.5f, 0, 2.5f}};
    const engine::Color crowns[] = {palette::kAutumn, palette::kAutumnRed, palette::kFlowerYellow};
    int i = 0;
    for (const vec3& at : trees) {
        // Size and crown colour share i % 3, so each crown colour has one size: autumn 0.95, red
        // 1.05, yellow 1.15. Turning by 53 degrees a tree keeps neighbours in the list from facing
        // the same way.
        kits.wild.LeafTree(root, at, 0.95f + 0.1f * static_cast<float>(i % 3),
                           static_cast<float>(i) * 53.0f, crowns[i % 3]);
        ++i;
    }
    for (const vec3& at : kToadstools) {
        kits.wild.Mushroom(root, at, 1.3f, palette::kScarf);
    }
    // Less than half the size of the toadstools above, and local to this method because no orbs
    // depend on them.
    const vec3 smallOnes[] = {{-11.0f, 0, -3.0f},
                              {12.0f, 0, 5.0f},
                              {-5.5f, 0, 9.5f},
                              {7.0f, 0, 10.0f},
                              {-12.0f, 0, 4.5f}};
    for (const vec3& at : smallOnes) {
        kits.wild.Mushroom(root, at, 0.6f, palette::kAutumn);
    }
    kits.props.Rock(root, vec3(12.5f, 0.0f, -2.0f), 0.9f, 30.0f);
    kits.props.Rock(root, vec3(-8.5f, 0.0f, -9.0f), 0.7f, 80.0f);
    kits.props.Flowers(root, vec3(7.5f, 0.0f, -3.0f), 40.0f);
    kits.props.Flowers(root, vec3(-7.5f, 0.0f, 3.5f), 10.0f);
    kits.props.Label(root, "FOREST", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kAutumnRed);
}

void ForestArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 6.0f), 5);
    for (const vec3& at : kToadstools) {
        // Radius 2.3 leaves room round a mushroom of size 1.3.
        orbs.Ring(root, at, 2.3f, 6, 15.0f);
    }
    // The end is written as 480 rather than 120 so that the angle keeps rising from 240 through
    // 360, a sweep of 240 degrees.
    orbs.Arc(root, vec3(0.0f, 0.0f, 9.0f), 5.0f, 240.0f, 480.0f, 5);
}

}  // namespace content
