/*
 * Sets out an open plain on the common ground and then, in a separate call, its orbs. The mounds
 * table serves both steps, so each mound stands at the middle of a ring; trees, boulders and
 * bushes are placed by Scenery alone.
 */
#include "content/areas/SavannaArea.h"

#include "content/areas/WorldGround.h"
#include "content/kits/AreaKits.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

constexpr vec3 kTermiteMounds[] = {{-5.5f, 0, 5.5f}, {9.5f, 0, -7.0f}, {-9.5f, 0, -6.5f}};

}  // namespace

void SavannaArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    WorldGround{"SavannaGround", palette::kSavanna, palette::kSavannaPath, palette::kSavannaPath}
        .Lay(kits.props, root);
    // Flat-topped trees: a broad crown squashed low.
    const vec3 trees[] = {{-14.0f, 0, 14.0f},  {-8.0f, 0, 15.5f}, {9.0f, 0, 14.5f},
                          {14.5f, 0, 11.0f},   {-15.0f, 0, 1.0f}, {15.0f, 0, 1.5f},
                          {-14.5f, 0, -12.0f}, {14.0f, 0, -13.5f}};
    int i = 0;
    for (const vec3& at : trees) {
        // The post-increment hands over the old count, so the first tree is turned by 0, the
        // second by 67 and the eighth by 469.
        engine::SceneObject& tree =
            kits.wild.LeafTree(root, at, 1.0f, static_cast<float>(i++) * 67.0f, palette::kAcacia);
        // LeafTree takes a single size, so the uneven scale has to be set on the object it
        // returns: 1.5 across and 0.8 in height.
        tree.SetLocalScale(vec3(1.5f, 0.8f, 1.5f));
    }
    for (const vec3& at : kTermiteMounds) {
        // At 1.8 high and 1 across, the mesa shape reads as a narrow mound.
        kits.wild.Mesa(root, at, vec3(1.0f, 1.8f, 1.0f), palette::kSavannaPath, palette::kMesa);
    }
    kits.wild.Boulder(root, vec3(11.5f, 0.0f, 5.0f), 1.3f, 30.0f, palette::kRock);
    kits.wild.Boulder(root, vec3(-11.0f, 0.0f, 9.0f), 1.0f, 70.0f, palette::kRock);
    kits.wild.Bush(root, vec3(6.0f, 0.0f, 9.5f), 0.9f, palette::kAcacia);
    kits.wild.Bush(root, vec3(-12.0f, 0.0f, -2.5f), 0.8f, palette::kAcacia);
    kits.props.Label(root, "SAVANNA", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kMesa);
}

void SavannaArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 6.0f), 5);
    for (const vec3& at : kTermiteMounds) {
        orbs.Ring(root, at, 2.0f, 6, 0.0f);
    }
    orbs.Arc(root, vec3(0.0f, 0.0f, 2.0f), 9.0f, 110.0f, 250.0f, 5);
}

}  // namespace content
