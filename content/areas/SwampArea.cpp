/*
 * Builds a swamp on the common ground: water strips first, then trees, toadstools and reeds, with
 * the orbs laid in a later call. The islands table is shared, so a toadstool and the ring of orbs
 * round it keep the same middle. The trees and reeds have local lists and no orbs.
 */
#include "content/areas/SwampArea.h"

#include "content/areas/WorldGround.h"
#include "content/kits/AreaKits.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

constexpr vec3 kSwampIslands[] = {{6.0f, 0, 4.0f}, {-9.5f, 0, 8.5f}, {9.5f, 0, -8.0f}};

}  // namespace

void SwampArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    // The values fill name, ground, trail and banks by position, so the trail takes kJunglePath
    // and the banks kReed; two colours swapped by mistake would still compile.
    WorldGround{"SwampGround", palette::kSwamp, palette::kJunglePath, palette::kReed}.Lay(
        kits.props, root);
    // Channels of still water across the ground.
    kits.props.Strip(root, "Channel", vec3(-6.0f, 0.0f, 11.0f), glm::vec2(20.0f, 2.2f), 10.0f,
                     palette::kSwampWater);
    kits.props.Strip(root, "Channel", vec3(11.0f, 0.0f, 0.5f), glm::vec2(2.0f, 14.0f), 5.0f,
                     palette::kSwampWater);
    const vec3 bare[] = {{-15.0f, 0, 15.0f}, {13.0f, 0, 15.5f},   {15.5f, 0, 9.0f},
                         {-15.0f, 0, -6.0f}, {-13.0f, 0, -12.0f}, {15.0f, 0, -14.5f},
                         {-15.5f, 0, 3.5f},  {5.0f, 0, 15.5f}};
    int i = 0;
    for (const vec3& at : bare) {
        // Sizes repeat as 1.0, 1.1 and 1.2, while the turn grows by 59 a tree, so trees of one
        // size still face different ways.
        kits.wild.LeafTree(root, at, 1.0f + 0.1f * static_cast<float>(i % 3),
                           static_cast<float>(i) * 59.0f, palette::kReed);
        ++i;
    }
    for (const vec3& at : kSwampIslands) {
        kits.wild.Mushroom(root, at, 1.1f, palette::kCrystalPink);
    }
    const vec3 reeds[] = {{-7.0f, 0, -9.0f},
                          {7.5f, 0, 9.0f},
                          {-12.0f, 0, 6.0f},
                          {13.0f, 0, -4.0f},
                          {-6.0f, 0, -15.0f}};
    for (const vec3& at : reeds) {
        kits.wild.Bush(root, at, 0.7f, palette::kReed);
    }
    kits.props.Label(root, "SWAMP", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kCandyMint);
}

void SwampArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 6.0f), 5);
    for (const vec3& at : kSwampIslands) {
        orbs.Ring(root, at, 2.2f, 6, 15.0f);
    }
    // 480 is 120 plus a full turn; it keeps the end above the start, for a sweep of 240.
    orbs.Arc(root, vec3(0.0f, 0.0f, 9.0f), 5.0f, 240.0f, 480.0f, 5);
}

}  // namespace content
