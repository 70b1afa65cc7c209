#include "content/pets/PetsHud.h"

#include <string>

#include <glm/vec2.hpp>

#include "content/hud/HudTextures.h"
#include "content/look/Look.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"

namespace content {

namespace {

using engine::SceneObject;
using glm::vec2;

// In the bottom-left corner, level with the PETS key across the screen: the row under the top
// panel is where the park's titles stand, and what the pets pay sits best by their key.
constexpr vec2 kIncomeSize{220.0f, 52.0f};
constexpr int kIncomeFont = 28;
constexpr int kButtonFont = 28;
const engine::Color kPaw = palette::Rgb(0xEA, 0x58, 0x0C);

// The rim around a key's face: it keeps a white key visible on snow and a bright room.
constexpr float kRim = 6.0f;

// A white rounded key in the bottom-right corner: the panel takes the presses, the pictures
// and the caption on it do not.
engine::Button& CornerButton(SceneObject& canvas, const char* name, const engine::Color& face,
                             const engine::Color& rim) {
    SceneObject& object = canvas.GetWorld().CreateObject(name, &canvas);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({1.0f, 0.0f});
    rect.SetSizeDelta({PetsHud::kButtonSize, PetsHud::kButtonSize});
    rect.SetAnchoredPosition({-PetsHud::kCornerMargin, PetsHud::kCornerMargin});
    engine::Picture(object, rim,
                    HudTextures::RoundedRect(PetsHud::kButtonSize, PetsHud::kButtonSize, 36.0f),
                    true);
    SceneObject& faceObject = canvas.GetWorld().CreateObject("Face", &object);
    engine::RectTransform& faceRect = engine::RectTransform::Of(faceObject);
    faceRect.Stretch();
    faceRect.SetOffsetMin({kRim, kRim});
    faceRect.SetOffsetMax({-kRim, -kRim});
    const float inner = PetsHud::kButtonSize - 2.0f * kRim;
    engine::Image& faceImage =
        engine::Picture(faceObject, face, HudTextures::RoundedRect(inner, inner, 32.0f), false);
    auto& button = object.AddBehaviour<engine::Button>();
    // The face shows the press.
    button.SetTargetGraphic(&faceImage);
    return button;
}

void Paw(SceneObject& button) {
    const auto disc = HudTextures::Disc();
    engine::Picture(engine::Centre(engine::Child(button, "PawPad"), {58.0f, 48.0f}, {0.0f, 14.0f}),
                    kPaw, disc, false);
    const vec2 toes[] = {{-34.0f, 38.0f}, {-12.0f, 56.0f}, {12.0f, 56.0f}, {34.0f, 38.0f}};
    for (const vec2 toe : toes) {
        engine::Picture(
            engine::Centre(engine::Child(button, "PawToe"), {22.0f, 24.0f}, toe - vec2(0.0f, 8.0f)),
            kPaw, disc, false);
    }
}

}  // namespace

PetsHud PetsHud::Build(SceneObject& hudCanvas) {
    PetsHud hud;
    engine::World& world = hudCanvas.GetWorld();

    engine::Button& open = CornerButton(hudCanvas, "InventoryButton", engine::Color::White(), kPaw);
    Paw(open.Object());
    engine::Label(
        engine::Centre(engine::Child(open.Object(), "Text"), {kButtonSize, 40.0f}, {0.0f, -44.0f}),
        "PETS", {.size = kButtonFont, .color = palette::kText});
    hud.inventoryButton = &open;

    engine::Button& back =
        CornerButton(hudCanvas, "BackToWorldButton", palette::kRunnerBody, engine::Color::White());
    engine::Label(
        engine::Centre(engine::Child(back.Object(), "Arrow"), {kButtonSize, 70.0f}, {0.0f, 18.0f}),
        "<", {.size = 64, .color = engine::Color::White()});
    engine::Label(
        engine::Centre(engine::Child(back.Object(), "Text"), {kButtonSize, 40.0f}, {0.0f, -44.0f}),
        "BACK", {.size = kButtonFont, .color = engine::Color::White()});
    back.Object().SetActive(false);
    hud.backButton = &back;

    SceneObject& income = world.CreateObject("IncomePill", &hudCanvas);
    engine::RectTransform& rect = engine::RectTransform::Of(income);
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta(kIncomeSize);
    rect.SetAnchoredPosition({kCornerMargin, kCornerMargin + (kButtonSize - kIncomeSize.y) * 0.5f});
    engine::Picture(income, palette::kPanel,
                    HudTextures::RoundedRect(kIncomeSize.x, kIncomeSize.y, kIncomeSize.y * 0.5f),
                    false);
    SceneObject& text = world.CreateObject("IncomeText", &income);
    engine::RectTransform::Of(text).Stretch();
    hud.incomeText =
        &engine::Label(text, "+0/sec", {.size = kIncomeFont, .color = palette::kLevelUpDark});
    return hud;
}

}  // namespace content
