#include "content/hud/HudBuilder.h"

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "content/hud/HudTextures.h"
#include "content/look/Look.h"
#include "core/look/EdgePointer.h"
#include "core/look/HudBar.h"
#include "core/look/OrientedCanvas.h"
#include "core/look/Pulse.h"
#include "core/look/PunchOnRaise.h"
#include "core/look/SaveProblemBanner.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/WalletUI.h"
#include "gameplay/player/NewJoystick.h"
#include "gameplay/progression/PlayerExperienceUI.h"

namespace content {

namespace {

using engine::SceneObject;
using glm::vec2;

// Reference units (pixels at 720 x 1280). Two rows, so the panel hides little of the view:
// coins, level and experience on the first, the speed bar on the second.
constexpr vec2 kPanelSize{684.0f, 150.0f};
constexpr float kPanelTop = 16.0f;
constexpr float kPanelCorner = 28.0f;
constexpr float kMargin = 18.0f;
constexpr float kRowTop = 14.0f;
constexpr float kRowHeight = 64.0f;
constexpr float kCoinSize = 58.0f;
constexpr float kCoinGap = 10.0f;
// Room for nine bold digits: a balance stays clear of "LVL" up to 999 999 999.
constexpr float kCoinsWidth = 250.0f;
constexpr int kCoinFont = 38;
constexpr float kLevelLeft = kMargin + kCoinSize + kCoinGap + kCoinsWidth;
constexpr float kLevelWidth = 116.0f;
constexpr int kLevelFont = 26;
constexpr vec2 kExperienceBarSize{kPanelSize.x - kMargin - kLevelLeft - kLevelWidth, 46.0f};
constexpr int kExperienceFont = 24;
// The level-up moment on the HUD: "LVL: n" punches, the spent bar empties over this time.
constexpr float kLevelPunch = 0.45f;
constexpr float kLevelPunchTime = 0.6f;
constexpr float kExperienceDrainTime = 0.7f;
constexpr float kSpeedRowTop = 98.0f;
constexpr float kSpeedLabelWidth = 112.0f;
constexpr vec2 kSpeedBarSize{536.0f, 32.0f};
constexpr int kSpeedFont = 24;
constexpr vec2 kHintSize{600.0f, 100.0f};
// A fifth of the way up the screen, whichever way it is held: below the runner in landscape too.
constexpr float kHintHeight = 0.2f;
constexpr int kHintFont = 34;
// Under the panel, as wide: two lines of text at most.
constexpr vec2 kBannerSize{684.0f, 72.0f};
constexpr float kBannerGap = 12.0f;
constexpr int kBannerFont = 24;
constexpr float kJoystickBase = 300.0f;
constexpr float kJoystickKnob = 128.0f;
constexpr float kPointerSize = 96.0f;
constexpr engine::Color kJoystickShade{0.12f, 0.16f, 0.22f, 0.38f};

// A rectangle hung from its parent's top-left corner.
engine::RectTransform& TopLeft(SceneObject& object, vec2 size, vec2 offset) {
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({offset.x, -offset.y});
    return rect;
}

// A track, a filled image that follows the value, and an optional caption on top.
look::HudBar& Bar(SceneObject& parent, const char* name, vec2 size, vec2 offset,
                  const engine::Color& fillColor) {
    engine::World& world = parent.GetWorld();
    SceneObject& object = world.CreateObject(name, &parent);
    TopLeft(object, size, offset);
    auto& bar = object.AddBehaviour<look::HudBar>();
    bar.SetMinValue(0.0f);
    bar.SetMaxValue(1.0f);
    bar.SetValueWithoutNotify(0.0f);
    bar.SetInteractable(false);

    const auto pill = HudTextures::RoundedRect(size.x, size.y, size.y * 0.5f);
    SceneObject& track = world.CreateObject("Track", &object);
    engine::RectTransform::Of(track).Stretch();
    HudBuilder::Picture(track, palette::kBarTrack, pill);
    SceneObject& fillObject = world.CreateObject("Fill", &object);
    engine::RectTransform::Of(fillObject).Stretch();
    auto& fill = HudBuilder::Picture(fillObject, fillColor, pill);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    bar.fill = &fill;
    return bar;
}

void BuildJoystick(SceneObject& canvas, Hud& hud) {
    engine::World& world = canvas.GetWorld();
    SceneObject& object = world.CreateObject("Joystick", &canvas);
    engine::RectTransform::Of(object).Stretch();
    SceneObject& base = world.CreateObject("JoystickBase", &object);
    engine::RectTransform::Of(base).SetSizeDelta({kJoystickBase, kJoystickBase});
    // Dark and see-through under light rings, so it reads on grass, sand and snow alike.
    HudBuilder::Picture(base, kJoystickShade, HudTextures::Disc());
    SceneObject& ring = world.CreateObject("Ring", &base);
    engine::RectTransform::Of(ring).Stretch();
    HudBuilder::Picture(ring, engine::Color{1.0f, 1.0f, 1.0f, 0.85f},
                        HudTextures::Disc(0.06f, 0.03f));
    SceneObject& knob = world.CreateObject("JoystickKnob", &base);
    engine::RectTransform::Of(knob).SetSizeDelta({kJoystickKnob, kJoystickKnob});
    HudBuilder::Picture(knob, engine::Color{1.0f, 1.0f, 1.0f, 0.92f},
                        HudTextures::Disc(0.0f, 0.12f));
    SceneObject& rim = world.CreateObject("Rim", &knob);
    engine::RectTransform::Of(rim).Stretch();
    HudBuilder::Picture(rim, kJoystickShade, HudTextures::Disc(0.08f, 0.04f));

    auto& joystick = object.AddBehaviour<Zipwell::Scripts::NewJoystick>();
    joystick.joystick = &base;
    joystick.moveableJoystick = &knob;
    joystick.radius = HudBuilder::kJoystickRadius;
    joystick.useStaticPosition = false;
    joystick.turnOffOnRelease = true;
    joystick.initOn = false;
    hud.joystick = &joystick;
}

void BuildLevelUpPointer(SceneObject& canvas, Hud& hud) {
    engine::World& world = canvas.GetWorld();
    SceneObject& object = world.CreateObject("LevelUpPointer", &canvas);
    engine::RectTransform::Of(object).Stretch();
    auto& pointer = object.AddBehaviour<look::EdgePointer>();
    pointer.canvas = canvas.GetBehaviour<engine::Canvas>();
    for (int i = 0; i < static_cast<int>(pointer.arrows.size()); ++i) {
        pointer.arrows[static_cast<std::size_t>(i)] = HudTextures::Arrow(i);
    }
    SceneObject& arrow = world.CreateObject("Arrow", &object);
    engine::RectTransform::Of(arrow).SetSizeDelta({kPointerSize, kPointerSize});
    pointer.arrow = &HudBuilder::Picture(arrow, palette::kGold, pointer.arrows[0]);
    arrow.AddBehaviour<look::Pulse>(0.12f, 0.9f);
    arrow.SetActive(false);
    hud.levelUpPointer = &pointer;
}

void BuildTapToStart(SceneObject& parent, Hud& hud) {
    engine::World& world = parent.GetWorld();
    SceneObject& hint = world.CreateObject("TapToStart", &parent);
    engine::RectTransform& rect = engine::RectTransform::Of(hint);
    rect.SetAnchors({0.5f, kHintHeight}, {0.5f, kHintHeight});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(kHintSize);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    HudBuilder::Picture(hint, palette::kPanel,
                        HudTextures::RoundedRect(kHintSize.x, kHintSize.y, kHintSize.y * 0.5f));
    hint.AddBehaviour<look::Pulse>(0.05f, 1.4f);
    SceneObject& text = world.CreateObject("Text", &hint);
    engine::RectTransform::Of(text).Stretch();
    HudBuilder::Label(text, "TAP AND DRAG TO RUN", kHintFont, engine::TextAlignment::MiddleCenter);
    hud.tapToStart = &hint;
}

void BuildSaveProblemBanner(SceneObject& canvas, Hud& hud) {
    engine::World& world = canvas.GetWorld();
    SceneObject& holder = world.CreateObject("SaveProblem", &canvas);
    engine::RectTransform::Of(holder).Stretch();
    SceneObject& banner = world.CreateObject("Banner", &holder);
    engine::RectTransform& rect = engine::RectTransform::Of(banner);
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta(kBannerSize);
    rect.SetAnchoredPosition({0.0f, -(kPanelTop + kPanelSize.y + kBannerGap)});
    HudBuilder::Picture(
        banner, palette::kError,
        HudTextures::RoundedRect(kBannerSize.x, kBannerSize.y, kBannerSize.y * 0.3f));
    SceneObject& textObject = world.CreateObject("Text", &banner);
    engine::RectTransform& textRect = engine::RectTransform::Of(textObject);
    textRect.Stretch();
    textRect.SetSizeDelta({-2.0f * kMargin, 0.0f});
    engine::Text& text =
        HudBuilder::Label(textObject, "", kBannerFont, engine::TextAlignment::MiddleCenter);
    text.SetColor(engine::Color::White());
    text.SetWrap(true);
    auto& view = holder.AddBehaviour<look::SaveProblemBanner>();
    view.banner = &banner;
    view.text = &text;
    hud.saveProblem = &banner;
}

}  // namespace

engine::Image& HudBuilder::Picture(SceneObject& object, const engine::Color& color,
                                   std::shared_ptr<const engine::UiTexture> texture) {
    auto& image = object.AddBehaviour<engine::Image>();
    image.SetColor(color);
    image.SetTexture(std::move(texture));
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& HudBuilder::Label(SceneObject& object, const std::string& text, int size,
                                engine::TextAlignment alignment) {
    auto& label = object.AddBehaviour<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(true);
    label.SetAlignment(alignment);
    label.SetColor(palette::kText);
    label.SetWrap(false);
    return label;
}

SceneObject& HudBuilder::Part(SceneObject& parent, const char* name, vec2 size, vec2 centre) {
    SceneObject& object = parent.GetWorld().CreateObject(name, &parent);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(centre);
    return object;
}

engine::Gradient HudBuilder::SpeedGradient() {
    return engine::Gradient(std::vector<engine::GradientKey>{
        {0.0f, palette::kSpeedSlow}, {0.5f, palette::kSpeedMid}, {1.0f, palette::kSpeedFast}});
}

Hud HudBuilder::Build(engine::World& world, Zipwell::Scripts::Wallet& wallet,
                      Zipwell::Scripts::Player::PlayerLevel& level) {
    Hud hud;
    SceneObject& canvas = world.CreateObject("HUD");
    canvas.AddBehaviour<engine::Canvas>();
    canvas.AddBehaviour<look::OrientedCanvas>();
    engine::RectTransform::Of(canvas);
    hud.root = &canvas;

    // The joystick first: it is drawn under the panel, should a finger go down beneath it.
    BuildJoystick(canvas, hud);

    SceneObject& panel = world.CreateObject("TopPanel", &canvas);
    engine::RectTransform& panelRect = engine::RectTransform::Of(panel);
    // Hung from the top-left corner: centred on an upright screen, and off the middle of a
    // landscape one, where the portals and their titles stand.
    panelRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    panelRect.SetPivot({0.0f, 1.0f});
    panelRect.SetSizeDelta(kPanelSize);
    panelRect.SetAnchoredPosition(
        {(engine::Canvas::kReferenceWidth - kPanelSize.x) * 0.5f, -kPanelTop});
    HudBuilder::Picture(panel, palette::kPanel,
                        HudTextures::RoundedRect(kPanelSize.x, kPanelSize.y, kPanelCorner));

    SceneObject& coin = world.CreateObject("CoinIcon", &panel);
    const float coinTop = kRowTop + (kRowHeight - kCoinSize) * 0.5f;
    TopLeft(coin, {kCoinSize, kCoinSize}, {kMargin, coinTop});
    HudBuilder::Picture(coin, engine::Color::White(), HudTextures::Coin());
    SceneObject& coins = world.CreateObject("CoinsText", &panel);
    TopLeft(coins, {kCoinsWidth, kRowHeight}, {kMargin + kCoinSize + kCoinGap, kRowTop});
    hud.coinsText = &Label(coins, "0", kCoinFont, engine::TextAlignment::MiddleLeft);
    coins.AddBehaviour<look::PunchOnRaise>([](look::PunchOnRaise& punch) {
        if (auto* hub = Zipwell::Scripts::GameplayEvents::ForJoining("CoinsText punch")) {
            punch.Listen(hub->OnCoinCollected);
        }
    });
    auto& walletView = coins.AddBehaviour<Zipwell::Scripts::WalletUI>();
    walletView.coinsText = hud.coinsText;
    walletView.wallet = &wallet;

    SceneObject& levelObject = world.CreateObject("LevelText", &panel);
    TopLeft(levelObject, {kLevelWidth, kRowHeight}, {kLevelLeft, kRowTop});
    hud.levelText = &Label(levelObject, "LVL: 1", kLevelFont, engine::TextAlignment::MiddleLeft);
    auto& levelPunch = levelObject.AddBehaviour<look::PunchOnRaise>([](look::PunchOnRaise& punch) {
        if (auto* hub = Zipwell::Scripts::GameplayEvents::ForJoining("LevelText punch")) {
            punch.Listen(hub->OnPlayerLevelUp);
        }
    });
    levelPunch.strength = kLevelPunch;
    levelPunch.duration = kLevelPunchTime;
    const float barLeft = kLevelLeft + kLevelWidth;
    const float barTop = kRowTop + (kRowHeight - kExperienceBarSize.y) * 0.5f;
    hud.experienceBar =
        &Bar(panel, "ExperienceBar", kExperienceBarSize, {barLeft, barTop}, palette::kOrb);
    hud.experienceBar->drainTime = kExperienceDrainTime;
    SceneObject& experience = world.CreateObject("ExperienceText", &hud.experienceBar->Object());
    engine::RectTransform::Of(experience).Stretch();
    hud.experienceText =
        &Label(experience, "0/0", kExperienceFont, engine::TextAlignment::MiddleCenter);
    auto& experienceView = panel.AddBehaviour<Zipwell::Scripts::PlayerExperienceUI>();
    experienceView.slider = hud.experienceBar;
    experienceView.experienceText = hud.experienceText;
    experienceView.levelText = hud.levelText;
    experienceView.playerLevel = &level;

    SceneObject& speedRow = world.CreateObject("SpeedRow", &panel);
    engine::RectTransform::Of(speedRow).Stretch();
    hud.speedRow = &speedRow;
    SceneObject& speedLabel = world.CreateObject("SpeedLabel", &speedRow);
    TopLeft(speedLabel, {kSpeedLabelWidth, kSpeedBarSize.y}, {kMargin, kSpeedRowTop});
    HudBuilder::Label(speedLabel, "SPEED", kSpeedFont, engine::TextAlignment::MiddleLeft);
    hud.speedBar = &Bar(speedRow, "SpeedBar", kSpeedBarSize,
                        {kMargin + kSpeedLabelWidth, kSpeedRowTop}, palette::kSpeedSlow);
    hud.speedFill = hud.speedBar->fill;

    BuildLevelUpPointer(canvas, hud);
    SceneObject& hints = world.CreateObject("Hints", &canvas);
    engine::RectTransform::Of(hints).Stretch();
    hud.hints = &hints;
    BuildTapToStart(hints, hud);
    BuildSaveProblemBanner(canvas, hud);
    return hud;
}

}  // namespace content
