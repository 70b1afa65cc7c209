/*
 * Builds a pet shop from simple meshes under one root object and wires it to the behaviours that
 * run it. The constructor makes the meshes once, and each Build call reuses them for another shop.
 * Build lays out the platform, the figures' places, the signs and the gauge first, because
 * BuyPetsShop and BuyArea at the end are given pointers to them. Heights are measured from the
 * root, which stands on the ground.
 */
#include "content/pets/ShopKit.h"

#include "content/kits/EffectTemplates.h"
#include "content/kits/MeshKit.h"
#include "content/look/Look.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/World.h"
#include "pets/BuyArea.h"
#include "pets/BuyPetsShop.h"
#include "pets/ShopPrice.h"

namespace content {

namespace {

using engine::Primitives;
using engine::SceneObject;
using glm::vec3;

// Base and top stack to the platform's surface: 0.12 + 0.08 = 0.2 above the ground.
constexpr float kBaseHeight = 0.12f;
constexpr float kTopHeight = 0.08f;
// The box reaches 1.6 from the middle along each axis, inside the base's radius of 1.9, but its
// corners lie about 2.26 out, just past the round edge.
constexpr vec3 kVolume{3.2f, 2.0f, 3.2f};
constexpr float kPedestalHeight = 0.5f;
// Wider than a pedestal's 0.9 collider, which leaves a gap of 0.4 between neighbours.
constexpr float kPreviewSpacing = 1.3f;
// Beside the head of a runner standing on the platform, seen from the follow camera: the gauge
// on the right, the spent coins on the left, an error above.
constexpr vec3 kGaugeAt{1.7f, 2.1f, -0.6f};
constexpr vec3 kSpentAt{-1.6f, 2.1f, -0.6f};
constexpr vec3 kErrorAt{0.0f, 3.1f, -0.6f};
constexpr float kGaugeWidth = 1.4f;
constexpr float kPriceHeight = 3.05f;
constexpr float kSignHeight = 3.55f;
const engine::Color kTop = palette::Rgb(0xFD, 0xBA, 0x74);
const engine::Color kShopPaw = palette::Rgb(0xEA, 0x58, 0x0C);
const engine::Color kGaugeTrack = palette::Rgb(0x1F, 0x29, 0x37);

// The toes are on the +z side of the pad, so the paw points away from the follow camera, towards
// the figures.
std::shared_ptr<engine::Mesh> BuildPaw() {
    // A pad and four toes, lying on the platform's top.
    std::vector<MeshPart> paw{
        {Primitives::Cylinder(0.38f, 0.03f, 14),
         Place(vec3(0.0f, 0.0f, -0.12f), vec3(0.0f), vec3(1.1f, 1.0f, 0.9f))}};
    const float toes[][2] = {{-0.42f, 0.22f}, {-0.15f, 0.42f}, {0.15f, 0.42f}, {0.42f, 0.22f}};
    for (const auto& toe : toes) {
        paw.push_back({Primitives::Cylinder(0.14f, 0.03f, 10), Place(vec3(toe[0], 0.0f, toe[1]))});
    }
    // The parts go in as a single group because the paw is drawn with a single material.
    return CombineMeshes("ShopPaw", {paw});
}

}  // namespace

// The top's radius is 0.3 less than the base's, so a rim of stone shows around it. The cube has
// sides of 1, which lets the gauge parts use their scale as their size.
ShopKit::ShopKit()
    : baseMesh(Primitives::Cylinder(kRadius, kBaseHeight, 20)),
      topMesh(Primitives::Cylinder(kRadius - 0.3f, kTopHeight, 20)),
      pawMesh(BuildPaw()),
      pedestalMesh(Primitives::Cylinder(0.45f, kPedestalHeight, 12)),
      cube(Primitives::Cube(1.0f)) {}

// Does not check for an empty offer: that would give a sign and a platform with no pedestals, so
// the caller filters such areas out first.
Shop ShopKit::Build(SceneObject& parent, const ShopPlan& plan) const {
    engine::World& world = parent.GetWorld();
    Shop result;
    SceneObject& root = world.CreateObject(plan.name, &parent);
    root.SetLocalPosition(plan.at);
    result.root = &root;
    SceneObject& base = world.CreateObject("Base", &root);
    base.SetLocalPosition(vec3(0.0f, kBaseHeight * 0.5f, 0.0f));
    base.AddBehaviour<engine::MeshRenderer>(baseMesh, FlatMaterial("ShopBase", palette::kRock));

    // The moving top, and the paw on it: both grey out while pressed, so each shop has its own
    // materials.
    SceneObject& top = world.CreateObject("Top", &root);
    // Top's origin lies on the base's upper face. The disc and the paw are its children, so moving
    // this one object moves both.
    top.SetLocalPosition(vec3(0.0f, kBaseHeight, 0.0f));
    SceneObject& disc = world.CreateObject("Button", &top);
    disc.SetLocalPosition(vec3(0.0f, kTopHeight * 0.5f, 0.0f));
    auto& button = disc.AddBehaviour<engine::MeshRenderer>(
        topMesh, TexturedMaterial("ShopTop", kTop, engine::TextureKind::Checker, glm::vec2(3.0f)));
    SceneObject& paw = world.CreateObject("Paw", &top);
    // The paw is 0.03 thick and centred on its origin, so half of that, 0.015, rests it on the
    // disc instead of sinking it in.
    paw.SetLocalPosition(vec3(0.0f, kTopHeight + 0.015f, 0.0f));
    auto& pawRenderer =
        paw.AddBehaviour<engine::MeshRenderer>(pawMesh, FlatMaterial("ShopPaw", kShopPaw));

    // The figures on their pedestals behind the platform, under the sign.
    std::vector<SceneObject*> previews;
    const float count = static_cast<float>(plan.offer.size());
    for (std::size_t i = 0; i < plan.offer.size(); ++i) {
        // Centres the row on previewShift. With three kinds and a shift of -1, x is -1 + (i - 1) *
        // 1.3, which gives -2.3, -1.0 and 0.3; a single kind stands right at the shift.
        const vec3 at(
            plan.previewShift + (static_cast<float>(i) - (count - 1.0f) * 0.5f) * kPreviewSpacing,
            0.0f, kPreviewRow);
        SceneObject& pedestal = world.CreateObject("Pedestal", &root);
        pedestal.SetLocalPosition(at + vec3(0.0f, kPedestalHeight * 0.5f, 0.0f));
        pedestal.AddBehaviour<engine::MeshRenderer>(
            pedestalMesh, FlatMaterial("Pedestal", engine::Color::White()));
        pedestal.AddBehaviour<engine::BoxCollider>(vec3(0.9f, kPedestalHeight, 0.9f));
        // An empty marker on the pedestal's upper face, at height 0.5. There is one for each
        // definition on offer, in the same order.
        SceneObject& spot = world.CreateObject("Preview", &root);
        spot.SetLocalPosition(at + vec3(0.0f, kPedestalHeight, 0.0f));
        previews.push_back(&spot);
    }
    // The sign and the price over the figures, above the top of a figure's jump for a purchase.
    SceneObject& sign = world.CreateObject("ShopSign", &root);
    sign.SetLocalPosition(vec3(plan.previewShift, kSignHeight, kPreviewRow));
    SignLabel(sign, "PET SHOP", 0.6f, palette::kRunnerLimb);
    SceneObject& price = world.CreateObject("ShopPrice", &root);
    price.SetLocalPosition(vec3(plan.previewShift, kPriceHeight, kPreviewRow));
    root.AddBehaviour<ShopPrice>().label = &SignLabel(price, "", 0.5f, palette::kGold);

    // The gauge: a dark track and a gold fill whose pivot is its left end.
    SceneObject& gauge = world.CreateObject("Gauge", &root);
    gauge.SetLocalPosition(kGaugeAt);
    SceneObject& track = world.CreateObject("Track", &gauge);
    track.SetLocalScale(vec3(kGaugeWidth + 0.1f, 0.3f, 0.05f));
    track.AddBehaviour<engine::MeshRenderer>(cube, GlowMaterial("GaugeTrack", kGaugeTrack));
    SceneObject& fill = world.CreateObject("Fill", &gauge);
    // Fill's origin is the gauge's left end, at -0.7. The step of -0.04 in z brings the bar in
    // front of the track as the follow camera sees it; at equal depth the thicker-looking track
    // would hide it.
    fill.SetLocalPosition(vec3(-kGaugeWidth * 0.5f, 0.0f, -0.04f));
    fill.SetLocalScale(vec3(kGaugeWidth, 0.22f, 0.05f));
    SceneObject& fillPart = world.CreateObject("FillPart", &fill);
    // Half a unit to the right puts the cube's left face on Fill's origin. At full scale it spans
    // -0.7 to 0.7; with Fill's x scale halved to 0.7 it spans -0.7 to 0, so the left end stays
    // put.
    fillPart.SetLocalPosition(vec3(0.5f, 0.0f, 0.0f));
    fillPart.AddBehaviour<engine::MeshRenderer>(cube, GlowMaterial("GaugeFill", palette::kGold));
    result.gauge = &gauge;
    result.gaugeFill = &fill;

    SceneObject& spent = world.CreateObject("SpentCoins", &root);
    spent.SetLocalPosition(kSpentAt);
    SceneObject& spentText = world.CreateObject("Text", &spent);
    SignLabel(spentText, "$-0", 0.7f, palette::kGold);
    // The spent sign and the error text both start hidden, unlike the gauge.
    spent.SetActive(false);
    SceneObject& error = world.CreateObject("ErrorText", &root);
    error.SetLocalPosition(kErrorAt);
    auto& errorLabel = SignLabel(error, "", 0.55f, palette::kError);
    error.SetActive(false);

    auto& volume = root.AddBehaviour<engine::BoxCollider>(kVolume);
    volume.SetTrigger(true);
    // Lifts the box by half its height, so it spans 0 to 2 above the ground instead of being half
    // buried.
    volume.SetCenter(vec3(0.0f, kVolume.y * 0.5f, 0.0f));
    result.shop = &root.AddBehaviour<Zipwell::Scripts::BuyPetsShop>();
    result.shop->pets = plan.offer;
    // Runs parallel to pets: entry i is the place for definition i, so both lists must keep the
    // same order and length.
    result.shop->previewPositions = previews;
    result.shop->buyParticle = EffectTemplates::PetBuyBurst();
    result.shop->collider = &volume;
    result.area = &root.AddBehaviour<BuyArea>();
    result.area->view = &top;
    result.area->errorText = &errorLabel;
    result.area->consumeEnergy = &spent;
    result.area->buyPetShop = result.shop;
    result.area->button = &button;
    result.area->charMesh = &pawRenderer;
    // This is the pivot object, not the cube below it: scaling the cube itself would shrink the
    // bar towards its middle.
    result.area->fillBar = &fill;
    result.area->fillImageGroup = &gauge;
    return result;
}

}  // namespace content
