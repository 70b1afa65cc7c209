/*
 * Assembles the two kinds of pad the runner steps on, each as a tree of objects hung under a given
 * parent. The constructor makes the meshes and materials once, and both build methods hand out
 * those same shared pointers for each pad they create. A build method makes a root, gives it a
 * trigger box that rests on the ground, adds the visible parts, and fills the gameplay behaviour
 * it returns with pointers to those parts. The caller therefore gets a pad that is already wired.
 */
#include "content/kits/PlatformKit.h"

#include "content/kits/EffectTemplates.h"
#include "content/kits/MeshKit.h"
#include "content/look/Look.h"
#include "core/look/Pulse.h"
#include "core/look/Spin.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/World.h"
#include "gameplay/ChangeMaterialOnPlayerEnter.h"
#include "gameplay/progression/LevelUpBuilding.h"

namespace content {

namespace {

using engine::Primitives;
using glm::vec3;

// Low enough to walk onto without a step: the runner's feet sink in a hair.
constexpr float kBaseHeight = 0.12f;
constexpr float kTopHeight = 0.04f;
// Full sizes. Half the width, 1.6, equals the radius of the top disc (1.9 - 0.3), so the box
// covers that disc, while its corners, about 2.26 from the centre, reach past the round base.
constexpr vec3 kVolume{3.2f, 2.0f, 3.2f};
constexpr int kPadTiles = 3;

// Each inner list becomes one sub-mesh, base first and top second; the material list in
// LevelUpPlatform must keep that order. Cylinders are placed by their centre, so the base fills
// heights 0 to 0.12 and the top disc 0.12 to 0.16.
std::shared_ptr<engine::Mesh> BuildPlatform() {
    return CombineMeshes(
        "LevelUpPlatform",
        {{{Primitives::Cylinder(PlatformKit::kLevelUpRadius, kBaseHeight, 20),
           Place(vec3(0.0f, kBaseHeight * 0.5f, 0.0f))}},
         {{Primitives::Cylinder(PlatformKit::kLevelUpRadius - 0.3f, kTopHeight, 20),
           Place(vec3(0.0f, kBaseHeight + kTopHeight * 0.5f, 0.0f))}}});
}

std::shared_ptr<engine::Mesh> BuildArrow() {
    // Points down at the platform: a cone turned over on a short shaft.
    return CombineMeshes(
        "HintArrow", {{{ConeMesh(0.45f, 0.7f, 8), Place(vec3(0.0f, 0.7f, 0.0f), vec3(180, 0, 0))},
                       {Primitives::Cylinder(0.18f, 0.6f, 8), Place(vec3(0.0f, 1.0f, 0.0f))}}});
}

}  // namespace

PlatformKit::PlatformKit()
    : platformMesh(BuildPlatform()),
      arrowMesh(BuildArrow()),
      tileMesh(Primitives::Cube(1.0f)),
      base(FlatMaterial("PlatformBase", palette::kStone)),
      top(TexturedMaterial("PlatformTop", palette::kLevelUp, engine::TextureKind::Checker,
                           glm::vec2(3.0f, 3.0f))),
      arrow(GlowMaterial("HintArrow", palette::kGold)),
      tileIdle(TexturedMaterial("PadTile", palette::kZoneIdle, engine::TextureKind::Checker,
                                glm::vec2(2.0f, 2.0f))),
      tileLit(TexturedMaterial("PadTileLit", palette::kZoneLit, engine::TextureKind::Checker,
                               glm::vec2(2.0f, 2.0f))) {
    // Lit tiles give off a yellowish light of their own besides their palette colour, which sets
    // them apart from idle ones.
    tileLit->SetEmission(engine::Color{0.35f, 0.28f, 0.0f, 0.0f});
}

Zipwell::Scripts::LevelUpBuilding& PlatformKit::LevelUpPlatform(engine::SceneObject& parent,
                                                                glm::vec3 at) {
    engine::World& world = parent.GetWorld();
    engine::SceneObject& root = world.CreateObject("LevelUpPlatform", &parent);
    root.SetLocalPosition(at);
    auto& renderer = root.AddBehaviour<engine::MeshRenderer>(platformMesh, std::vector{base, top});
    auto& volume = root.AddBehaviour<engine::BoxCollider>(kVolume);
    volume.SetTrigger(true);
    // Boxes are placed by their centre, so half the height puts the bottom on the ground.
    volume.SetCenter(vec3(0.0f, kVolume.y * 0.5f, 0.0f));

    engine::SceneObject& sign = world.CreateObject("Sign", &root);
    sign.SetLocalPosition(vec3(0.0f, 2.6f, 0.0f));
    SignLabel(sign, "LEVEL UP", 0.7f, palette::kLevelUpDark).SetKeepOnScreen(true);

    // The hint: only there while a level-up is ready; it bobs and breathes to call the runner.
    engine::SceneObject& hint = world.CreateObject("LevelUpHint", &root);
    // The arrow hangs just over the platform, under the sign, so that from anywhere in the lobby
    // it points at the platform and nothing behind it; "READY!" stands over the sign.
    hint.SetLocalPosition(vec3(0.0f, 0.55f, 0.0f));
    // Sits on the parent of both the arrow and the "READY!" text, so the two pulse as one.
    hint.AddBehaviour<look::Pulse>(0.12f, 0.9f);
    engine::SceneObject& arrowObject = world.CreateObject("Arrow", &hint);
    arrowObject.AddBehaviour<engine::MeshRenderer>(arrowMesh, arrow);
    // Only the arrow turns: the text is its sibling, not its child, and stays readable.
    arrowObject.AddBehaviour<look::Spin>(120.0f, 0.25f, 4.0f);
    engine::SceneObject& ready = world.CreateObject("Ready", &hint);
    // Relative to the hint, so the text ends up 0.55 + 2.9 = 3.45 above the root, 0.85 over the
    // sign.
    ready.SetLocalPosition(vec3(0.0f, 2.9f, 0.0f));
    SignLabel(ready, "READY!", 0.8f, palette::kGold).SetKeepOnScreen(true);
    // Switching off the hint hides the arrow and the text with it, so a new platform shows no call
    // to level up.
    hint.SetActive(false);

    auto& building = root.AddBehaviour<Zipwell::Scripts::LevelUpBuilding>();
    building.levelUpText = &hint;
    building.renderer = &renderer;
    building.warpDestinyParticlesPrefab = EffectTemplates::LevelUpBurst();
    building.levelUpTextPrefab = EffectTemplates::LevelUpText();
    return building;
}

ChangeMaterialOnPlayerEnter& PlatformKit::LightPad(engine::SceneObject& parent, glm::vec3 at,
                                                   const std::vector<engine::MeshRenderer*>& lamps,
                                                   std::shared_ptr<engine::Material> lampOff,
                                                   std::shared_ptr<engine::Material> lampOn) {
    engine::World& world = parent.GetWorld();
    engine::SceneObject& root = world.CreateObject("LightPad", &parent);
    root.SetLocalPosition(at);
    auto& volume = root.AddBehaviour<engine::BoxCollider>(vec3(kPadSize, 2.0f, kPadSize));
    volume.SetTrigger(true);
    volume.SetCenter(vec3(0.0f, 1.0f, 0.0f));
    auto& zone = root.AddBehaviour<ChangeMaterialOnPlayerEnter>();

    // With a pad of 3.3 and 3 tiles a side, a tile is 1.1 wide. Subtracting (3 - 1) / 2 = 1 from
    // the index centres the grid on the root: indices 0, 1, 2 land at -1.1, 0, 1.1.
    const float tile = kPadSize / static_cast<float>(kPadTiles);
    for (int row = 0; row < kPadTiles; ++row) {
        for (int column = 0; column < kPadTiles; ++column) {
            engine::SceneObject& tileObject = world.CreateObject("Tile", &root);
            const float x = (static_cast<float>(column) - (kPadTiles - 1) * 0.5f) * tile;
            const float z = (static_cast<float>(row) - (kPadTiles - 1) * 0.5f) * tile;
            tileObject.SetLocalPosition(vec3(x, 0.05f, z));
            // The unit cube shrinks to 1.02 by 1.02, which leaves a 0.08 gap between neighbours.
            // Centred at 0.05 and 0.1 high, it stands on the ground.
            tileObject.SetLocalScale(vec3(tile - 0.08f, 0.1f, tile - 0.08f));
            auto& renderer = tileObject.AddBehaviour<engine::MeshRenderer>(tileMesh, tileIdle);
            zone.renderers.push_back(ChangeShaderData{&renderer, tileIdle, tileLit});
        }
    }
    // Lamps follow the nine tiles in the same list. Their current material is not set here, so
    // they should already wear lampOff when they are passed in.
    for (engine::MeshRenderer* lamp : lamps) {
        zone.renderers.push_back(ChangeShaderData{lamp, lampOff, lampOn});
    }
    return zone;
}

}  // namespace content
