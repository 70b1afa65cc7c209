/*
 * Lays out the glacier world: ground, two flat strips for crevasses, ice spires, pines and the
 * title in Scenery, and the orbs in Orbs. The table of spires is the one thing both methods read,
 * so the rings stay centred on the spires. The other positions are written where they are used.
 */
#include "content/areas/GlacierArea.h"

#include "content/areas/WorldGround.h"
#include "content/kits/AreaKits.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

// A position added here yields both a spire and a ring of six orbs.
constexpr vec3 kIceSpires[] = {{-5.5f, 0, 6.0f}, {9.5f, 0, 6.5f}, {-9.5f, 0, -7.5f}};

}  // namespace

void GlacierArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    WorldGround{"GlacierGround", palette::kGlacier, palette::kSnowPath, palette::kCrevasse}.Lay(
        kits.props, root);
    // A strip is given by its centre, its size on x and z, and a turn in degrees. This one is 14
    // long on x and 1.2 wide before its turn of 15.
    kits.props.Strip(root, "Crevasse", vec3(-8.0f, 0.0f, 12.0f), glm::vec2(14.0f, 1.2f), 15.0f,
                     palette::kCrevasse);
    kits.props.Strip(root, "Crevasse", vec3(11.5f, 0.0f, -3.5f), glm::vec2(1.0f, 10.0f), -10.0f,
                     palette::kCrevasse);
    for (const vec3& at : kIceSpires) {
        // The turn comes from x, so the three spires differ: -60.5, 104.5 and -104.5 degrees.
        kits.wild.Crystal(root, at, 1.3f, at.x * 11.0f, palette::kIce);
    }
    const vec3 pines[] = {{-15.0f, 0, 15.0f}, {14.0f, 0, 15.0f},  {15.5f, 0, 9.0f},
                          {-15.5f, 0, 3.0f},  {15.5f, 0, 1.0f},   {-14.5f, 0, -13.0f},
                          {14.5f, 0, -14.0f}, {-6.0f, 0, -15.0f}, {6.5f, 0, -15.0f}};
    float turn = 0.0f;
    for (const vec3& at : pines) {
        kits.props.Pine(root, at, 1.0f, turn);
        // Runs past a full circle by the ninth pine, at 424 degrees, which is the same as 64.
        turn += 53.0f;
    }
    kits.wild.Mound(root, vec3(6.0f, 0.0f, 13.0f), glm::vec2(6.0f, 3.0f), palette::kIce);
    kits.wild.Boulder(root, vec3(-12.0f, 0.0f, 8.0f), 1.0f, 30.0f, palette::kIce);
    kits.props.Label(root, "GLACIER", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kCrevasse);
}

void GlacierArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 6.0f), 5);
    for (const vec3& at : kIceSpires) {
        orbs.Ring(root, at, 2.2f, 6, 0.0f);
    }
    orbs.Arc(root, vec3(0.0f, 0.0f, 2.0f), 9.0f, 110.0f, 250.0f, 5);
}

}  // namespace content
