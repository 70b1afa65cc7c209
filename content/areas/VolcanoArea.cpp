/*
 * Builds a lava field on the common ground, with the volcano, glowing strips and boulders in one
 * call and the orbs in a later one. The pools table feeds both, so each pool keeps its ring when
 * it is moved. The long lava streams are placed singly and have no rings.
 */
#include "content/areas/VolcanoArea.h"

#include "content/areas/WorldGround.h"
#include "content/kits/AreaKits.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

constexpr vec3 kLavaPools[] = {{6.0f, 0, 4.0f}, {-9.0f, 0, -7.0f}, {9.5f, 0, -8.0f}};

}  // namespace

void VolcanoArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    WorldGround{"VolcanoGround", palette::kBasalt, palette::kAsh, palette::kAsh}.Lay(kits.props,
                                                                                     root);
    // The volcano fills the far left corner; streams of lava run from it across the field.
    kits.wild.Volcano(root, vec3(-11.0f, 0.0f, 11.0f), 1.0f);
    kits.wild.GlowStrip(root, vec3(-3.0f, 0.0f, 9.5f), glm::vec2(1.2f, 9.0f), 60.0f,
                        palette::kLava);
    kits.wild.GlowStrip(root, vec3(10.0f, 0.0f, 10.0f), glm::vec2(1.0f, 10.0f), 100.0f,
                        palette::kLava);
    for (const vec3& at : kLavaPools) {
        // Equal sides and a turn of 45 set each pool cornerwise to the field.
        kits.wild.GlowStrip(root, at, glm::vec2(2.2f, 2.2f), 45.0f, palette::kLava);
    }
    const vec3 rocks[] = {{14.0f, 0, 14.0f},   {15.0f, 0, 3.0f},   {-15.0f, 0, -2.0f},
                          {-14.0f, 0, -13.0f}, {13.5f, 0, -14.0f}, {-5.5f, 0, -14.5f},
                          {5.5f, 0, -15.0f},   {-7.5f, 0, 2.5f},   {12.0f, 0, -1.0f}};
    float yaw = 0.0f;
    for (const vec3& at : rocks) {
        // The yaw also picks the size. As 43 leaves 1 when divided by 3, the yaws 0, 43 and 86
        // give 1.0, 1.25 and 1.5, and the pattern repeats; a step divisible by 3 would make all
        // the boulders one size.
        kits.wild.Boulder(root, at, 1.0f + 0.25f * static_cast<float>(static_cast<int>(yaw) % 3),
                          yaw, palette::kAsh);
        yaw += 43.0f;
    }
    kits.wild.Crystal(root, vec3(14.5f, 0.0f, 8.0f), 0.8f, 20.0f, palette::kLava);
    kits.props.Label(root, "VOLCANO", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kLava);
}

void VolcanoArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 6.0f), 5);
    for (const vec3& at : kLavaPools) {
        orbs.Ring(root, at, 2.4f, 6, 0.0f);
    }
    // A straight row along the far side, at z = 13.5, stops short of the boulder at x = 14.
    orbs.Line(root, vec3(2.0f, 0.0f, 13.5f), vec3(13.0f, 0.0f, 13.5f), 4);
}

}  // namespace content
