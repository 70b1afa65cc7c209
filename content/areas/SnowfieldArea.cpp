#include "content/areas/SnowfieldArea.h"

#include "content/kits/AreaKits.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

constexpr float kHalfSize = 18.0f;
// Snow runs on behind the back bank, under the camera trailing a runner who has just arrived
// at the home portal, so that the view never shows the field's edge.
constexpr float kApron = 6.0f;
// Each snowman stands in a ring of orbs.
// The second stands right of the shop, clear of its sign seen from the path.
constexpr vec3 kSnowmen[] = {{-3.6f, 0, 0.5f}, {7.5f, 0, 6.0f}, {-10.0f, 0, 9.0f}};

void SnowAndBanks(PropKit& props, engine::SceneObject& root) {
    // Depth is 36 + 6 = 42, and the centre at z = -3 puts the extra all at the back: the snow
    // spans z = -24 to 18.
    props.Ground(root, "SnowGround", vec3(kHalfSize * 2.0f, 1.0f, kHalfSize * 2.0f + kApron),
                 palette::kSnow, vec3(0.0f, 0.0f, -kApron * 0.5f));
    props.Strip(root, "Trail", vec3(0.0f, 0.0f, -4.0f), glm::vec2(2.4f, 18.0f), 0.0f,
                palette::kSnowPath);
    props.Strip(root, "FrozenPond", vec3(9.0f, 0.0f, -6.0f), glm::vec2(6.5f, 5.0f), 10.0f,
                palette::kIce);
    // Snow banks round the field: its edge, and its walls.
    const float edge = kHalfSize - 0.7f;
    // With the edge inset by half the 1.4 thickness, the outer faces land at 17.3 + 0.7 = 18,
    // flush with the field; full-length banks overlap at the corners and leave no gap.
    const float length = kHalfSize * 2.0f;
    const auto bank = FlatMaterial("SnowBank", palette::kSnowPath);
    for (const float side : {-1.0f, 1.0f}) {
        for (engine::SceneObject* wall :
             {&props.Hedge(root, vec3(0.0f, 0.0f, edge * side), vec3(length, 1.0f, 1.4f)),
              &props.Hedge(root, vec3(edge * side, 0.0f, 0.0f), vec3(1.4f, 1.0f, length))}) {
            wall->GetBehaviour<engine::MeshRenderer>()->SetSharedMaterial(bank);
        }
    }
}

void SnowfieldProps(PropKit& props, engine::SceneObject& root) {
    const vec3 pines[] = {{-15.0f, 0, 15.0f}, {-12.0f, 0, 13.5f},  {-14.5f, 0, 10.5f},
                          {13.0f, 0, 15.0f},  {15.5f, 0, 11.5f},   {11.0f, 0, 12.0f},
                          {-15.0f, 0, -6.0f}, {-13.0f, 0, -10.0f}, {-15.5f, 0, -14.5f},
                          {15.0f, 0, -15.0f}, {4.0f, 0, 15.5f},    {-4.5f, 0, 15.0f},
                          {-6.0f, 0, -15.5f}, {6.0f, 0, -15.5f},   {-8.0f, 0, 5.0f}};
    float turn = 0.0f;
    for (const vec3& at : pines) {
        props.Pine(root, at, 0.95f + 0.1f * static_cast<float>(static_cast<int>(turn) % 3), turn);
        turn += 41.0f;
    }
    for (const vec3& at : kSnowmen) {
        props.Snowman(root, at, 180.0f + at.x * 4.0f);
    }
    props.Rock(root, vec3(12.8f, 0.0f, -8.5f), 0.8f, 30.0f);
    props.Rock(root, vec3(13.0f, 0.0f, -3.0f), 0.6f, 80.0f);
    props.Label(root, "SNOWFIELD", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kSpeedSlow);
}

}  // namespace

void SnowfieldArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    SnowAndBanks(kits.props, root);
    SnowfieldProps(kits.props, root);
}

void SnowfieldArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    // The gap from z = -7 to -1.2 keeps the plan's spawn at z = -4 clear of orbs.
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 6.0f), 5);
    for (const vec3& at : kSnowmen) {
        orbs.Ring(root, at, 2.2f, 6, 15.0f);
    }
    // Centred on the frozen pond, so the two must move together; the pond's half diagonal is about
    // 4.1, which radius 4.3 just clears.
    orbs.Arc(root, vec3(9.0f, 0.0f, -6.0f), 4.3f, 200.0f, 340.0f, 4);
}

}  // namespace content
