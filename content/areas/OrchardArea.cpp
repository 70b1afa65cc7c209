/*
 * Plants an orchard over the common ground, then, in a separate call, lays the orbs. The clearings
 * table joins the two steps: Scenery puts a bush at each entry and Orbs rings the same spot.
 */
#include "content/areas/OrchardArea.h"

#include "content/areas/WorldGround.h"
#include "content/kits/AreaKits.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

constexpr vec3 kOrchardClearings[] = {{-5.5f, 0, 6.0f}, {9.0f, 0, 7.5f}, {-9.5f, 0, -7.0f}};

}  // namespace

void OrchardArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    WorldGround{"OrchardGround", palette::kOrchard, palette::kOrchardPath, palette::kHedge}.Lay(
        kits.props, root);
    // Rows of fruit trees down both sides.
    const engine::Color fruit[] = {palette::kScarf, palette::kAutumn, palette::kFlowerYellow};
    // Counts trees planted, not grid places visited, so a skipped place leaves no break in the
    // cycle of three fruit colours.
    int i = 0;
    for (const float x : {-15.0f, -11.5f, 11.5f, 15.0f}) {
        for (const float z : {-12.0f, -4.0f, 4.0f, 12.0f}) {
            // Only the place at x = 11.5, z = 4 passes this test, which leaves 15 trees of the 16
            // places. It looks at z before the shift below.
            if (x > 0.0f && x < 12.0f && z > -1.0f && z < 10.0f) {
                continue;  // the clearing on the right
            }
            // Right-hand rows sit 2 further on than the left ones: z = -12 becomes -10.
            kits.wild.LeafTree(root, vec3(x, 0.0f, z + (x > 0.0f ? 2.0f : 0.0f)), 0.85f,
                               static_cast<float>(i) * 41.0f, fruit[i % 3]);
            ++i;
        }
    }
    for (const vec3& at : kOrchardClearings) {
        kits.wild.Bush(root, at, 0.8f, palette::kLeaf);
    }
    kits.props.Flowers(root, vec3(5.5f, 0.0f, 12.5f), 10.0f);
    kits.props.Flowers(root, vec3(-5.5f, 0.0f, 13.0f), 80.0f);
    kits.props.Label(root, "ORCHARD", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kScarf);
}

void OrchardArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 6.0f), 5);
    for (const vec3& at : kOrchardClearings) {
        orbs.Ring(root, at, 2.0f, 6, 0.0f);
    }
    // The end angle is 120 plus a full turn, which keeps it above the start for a sweep of 240.
    orbs.Arc(root, vec3(0.0f, 0.0f, 9.0f), 5.0f, 240.0f, 480.0f, 5);
}

}  // namespace content
