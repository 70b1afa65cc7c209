/*
 * Grows the jungle world and sets its orbs. Scenery lays the ground and a river strip, then adds
 * trees, palms, bushes, flowers and the title. Orbs rings the groves from the table both methods
 * share, and runs a line along the river. That line repeats the river's position as plain numbers,
 * so the two must be moved together.
 */
#include "content/areas/JungleArea.h"

#include "content/areas/WorldGround.h"
#include "content/kits/AreaKits.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

// Each entry becomes one large bush in Scenery and the centre of one ring in Orbs.
constexpr vec3 kJungleGroves[] = {{6.0f, 0, 3.5f}, {-9.0f, 0, 8.5f}, {10.0f, 0, -8.0f}};

}  // namespace

void JungleArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    WorldGround{"JungleGround", palette::kJungle, palette::kJunglePath, palette::kJungleLeaf}.Lay(
        kits.props, root);
    // A river across the far end, with stepping stones.
    kits.props.Strip(root, "River", vec3(0.0f, 0.0f, 9.5f), glm::vec2(34.0f, 2.6f), 0.0f,
                     palette::kWater);
    const vec3 trees[] = {{-15.0f, 0, 15.0f}, {-10.5f, 0, 14.0f}, {13.0f, 0, 15.0f},
                          {15.5f, 0, 11.0f},  {-15.0f, 0, -6.0f}, {-13.0f, 0, -11.0f},
                          {15.0f, 0, -15.0f}, {-15.5f, 0, 3.0f},  {15.5f, 0, 2.0f}};
    int i = 0;
    for (const vec3& at : trees) {
        // Sizes alternate between 1.1 and 1.2 with i % 2, while the turn grows by 47 degrees a
        // tree.
        kits.wild.LeafTree(root, at, 1.1f + 0.1f * static_cast<float>(i % 2),
                           static_cast<float>(i) * 47.0f, palette::kJungleLeaf);
        ++i;
    }
    const vec3 palms[] = {{-6.0f, 0, -15.0f}, {6.0f, 0, -15.5f}, {5.0f, 0, 15.0f},
                          {-4.5f, 0, 15.5f},  {14.5f, 0, -5.0f}, {-15.5f, 0, -15.5f}};
    float turn = 0.0f;
    for (const vec3& at : palms) {
        kits.props.Palm(root, at, 1.1f, turn);
        turn += 83.0f;
    }
    for (const vec3& at : kJungleGroves) {
        kits.wild.Bush(root, at, 1.2f, palette::kLeaf);
    }
    // These two bushes stand outside the grove table, so they get no orbs.
    kits.wild.Bush(root, vec3(-11.0f, 0.0f, -2.0f), 1.0f, palette::kJungleLeaf);
    kits.wild.Bush(root, vec3(11.5f, 0.0f, 5.5f), 0.9f, palette::kJungleLeaf);
    kits.props.Flowers(root, vec3(-7.0f, 0.0f, -8.0f), 30.0f);
    kits.props.Flowers(root, vec3(8.0f, 0.0f, -2.0f), 70.0f);
    kits.props.Label(root, "JUNGLE", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kFlowerYellow);
}

void JungleArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    // Ends at z = 6, short of the river, whose near edge is at 9.5 - 1.3 = 8.2.
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 6.0f), 5);
    for (const vec3& at : kJungleGroves) {
        orbs.Ring(root, at, 2.3f, 6, 30.0f);
    }
    // Follows the river's centre line at z = 9.5, from x = -12 to 12, inside the strip's reach of
    // 17 on either side.
    orbs.Line(root, vec3(-12.0f, 0.0f, 9.5f), vec3(12.0f, 0.0f, 9.5f), 6);
}

}  // namespace content
