/*
 * Assembles the whole HUD in code: one canvas with the joystick, a top panel for coins, level,
 * experience and speed, a pointer arrow, the start hint and a save warning. Build creates siblings
 * from back to front, since later ones are drawn over earlier ones, and ties the views to the
 * wallet, the player level and the gameplay hub. The helpers record what they make in the Hud
 * handed to them, which Build returns as plain pointers into the scene. That record is also an
 * input: the start hint reads the joystick from it, so the joystick has to be built before the
 * hint.
 */
#include "content/hud/HudBuilder.h"

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "content/hud/HintClearOfJoystick.h"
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
#include "engine/ui/UiKit.h"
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
// The first row covers 14 to 78 below the panel's top edge and the speed bar 98 to 130, which
// leaves 20 units between them and 20 under the bar in a panel 150 high.
constexpr float kRowTop = 14.0f;
constexpr float kRowHeight = 64.0f;
constexpr float kCoinSize = 58.0f;
constexpr float kCoinGap = 10.0f;
// Room for nine bold digits: a balance stays clear of "LVL" up to 999 999 999.
constexpr float kCoinsWidth = 250.0f;
constexpr int kCoinFont = 38;
// The first row runs left to right, each piece starting where the one before ends: 18 + 58 + 10 +
// 250 puts the level text at 336.
constexpr float kLevelLeft = kMargin + kCoinSize + kCoinGap + kCoinsWidth;
constexpr float kLevelWidth = 116.0f;
constexpr int kLevelFont = 26;
// The experience bar gets what is left of the row, less the right margin: 684 - 18 - 336 - 116 =
// 214. Widening the coins or the level text narrows it by as much.
constexpr vec2 kExperienceBarSize{kPanelSize.x - kMargin - kLevelLeft - kLevelWidth, 46.0f};
constexpr int kExperienceFont = 24;
// The level-up moment on the HUD: "LVL: n" punches, the spent bar empties over this time.
constexpr float kLevelPunch = 0.45f;
constexpr float kLevelPunchTime = 0.6f;
constexpr float kExperienceDrainTime = 0.7f;
constexpr float kSpeedRowTop = 98.0f;
constexpr float kSpeedLabelWidth = 112.0f;
// A fixed width, not a derived one: 18 + 112 + 536 = 666 ends level with the experience bar, so a
// new panel width, margin or label width needs a new value here too.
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

// A track, a filled image that follows the value, and an optional caption on top.
look::HudBar& Bar(SceneObject& parent, const char* name, vec2 size, vec2 offset,
                  const engine::Color& fillColor) {
    engine::World& world = parent.GetWorld();
    SceneObject& object = world.CreateObject(name, &parent);
    // The offset counts right and down from the parent's top-left corner, while the layout's y
    // grows upwards, hence the minus.
    engine::Hang(object, {0.0f, 1.0f}, size, {offset.x, -offset.y});
    auto& bar = object.AddBehaviour<look::HudBar>();
    // The range is set before the value, and the value quietly, so building the bar announces no
    // change. It only displays, so it takes no input.
    bar.SetMinValue(0.0f);
    bar.SetMaxValue(1.0f);
    bar.SetValueWithoutNotify(0.0f);
    bar.SetInteractable(false);

    // Track and fill share one picture drawn at the bar's own proportions. A radius of half the
    // height makes the ends half circles: 23 for the 46-high experience bar.
    const auto pill = HudTextures::RoundedRect(size.x, size.y, size.y * 0.5f);
    SceneObject& track = world.CreateObject("Track", &object);
    engine::RectTransform::Of(track).Stretch();
    engine::Picture(track, palette::kBarTrack, pill);
    // Created after the track to lie on top of it. It spans the whole track and is cut by its fill
    // amount instead of being resized, so a low value does not squash the round ends.
    SceneObject& fillObject = world.CreateObject("Fill", &object);
    engine::RectTransform::Of(fillObject).Stretch();
    auto& fill = engine::Picture(fillObject, fillColor, pill);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    bar.fill = &fill;
    return bar;
}

void BuildJoystick(SceneObject& canvas, Hud& hud) {
    engine::World& world = canvas.GetWorld();
    SceneObject& object = world.CreateObject("Joystick", &canvas);
    // The joystick's own object spans the canvas; what the player sees is the base below it, and
    // that base is the object the start hint watches.
    engine::RectTransform::Of(object).Stretch();
    SceneObject& base = world.CreateObject("JoystickBase", &object);
    engine::RectTransform::Of(base).SetSizeDelta({kJoystickBase, kJoystickBase});
    // Dark and see-through under light rings, so it reads on grass, sand and snow alike.
    engine::Picture(base, kJoystickShade, HudTextures::Disc());
    SceneObject& ring = world.CreateObject("Ring", &base);
    engine::RectTransform::Of(ring).Stretch();
    engine::Picture(ring, engine::Color{1.0f, 1.0f, 1.0f, 0.85f}, HudTextures::Disc(0.06f, 0.03f));
    // A child of the base, so it travels with the base and its position is an offset from the
    // base's centre. Coming after the ring, it is drawn over it.
    SceneObject& knob = world.CreateObject("JoystickKnob", &base);
    engine::RectTransform::Of(knob).SetSizeDelta({kJoystickKnob, kJoystickKnob});
    engine::Picture(knob, engine::Color{1.0f, 1.0f, 1.0f, 0.92f}, HudTextures::Disc(0.0f, 0.12f));
    SceneObject& rim = world.CreateObject("Rim", &knob);
    engine::RectTransform::Of(rim).Stretch();
    engine::Picture(rim, kJoystickShade, HudTextures::Disc(0.08f, 0.04f));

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
    // Fills every slot the pointer has, the slot's index choosing the picture. The image below
    // starts with slot 0.
    for (int i = 0; i < static_cast<int>(pointer.arrows.size()); ++i) {
        pointer.arrows[static_cast<std::size_t>(i)] = HudTextures::Arrow(i);
    }
    SceneObject& arrow = world.CreateObject("Arrow", &object);
    engine::RectTransform::Of(arrow).SetSizeDelta({kPointerSize, kPointerSize});
    pointer.arrow = &engine::Picture(arrow, palette::kGold, pointer.arrows[0]);
    arrow.AddBehaviour<look::Pulse>(0.12f, 0.9f);
    // Hidden until something activates it. The pointer behaviour sits on the parent object, which
    // stays active, so hiding the arrow does not switch off the behaviour that refers to it.
    arrow.SetActive(false);
    hud.levelUpPointer = &pointer;
}

void BuildTapToStart(SceneObject& parent, Hud& hud) {
    engine::World& world = parent.GetWorld();
    SceneObject& hint = world.CreateObject("TapToStart", &parent);
    // Anchored by a fraction of the parent's height, so its parent has to span the canvas: on one
    // 1280 units high the hint's centre is 256 up.
    engine::Centre(hint, kHintSize, {0.0f, 0.0f}, {0.5f, kHintHeight});
    engine::Picture(hint, palette::kPanel,
                    HudTextures::RoundedRect(kHintSize.x, kHintSize.y, kHintSize.y * 0.5f));
    hint.AddBehaviour<look::Pulse>(0.05f, 1.4f);
    // Needs BuildJoystick to have run, as hud.joystick is followed without a null check. The inner
    // joystick is the base object, not the behaviour.
    hint.AddBehaviour<HintClearOfJoystick>().joystick = hud.joystick->joystick;
    SceneObject& text = world.CreateObject("Text", &hint);
    engine::RectTransform::Of(text).Stretch();
    engine::Label(text, "TAP AND DRAG TO RUN",
                  HudBuilder::TextStyle(kHintFont, engine::TextAlignment::MiddleCenter));
    hud.tapToStart = &hint;
}

void BuildSaveProblemBanner(SceneObject& canvas, Hud& hud) {
    engine::World& world = canvas.GetWorld();
    SceneObject& holder = world.CreateObject("SaveProblem", &canvas);
    engine::RectTransform::Of(holder).Stretch();
    SceneObject& banner = world.CreateObject("Banner", &holder);
    // Placed below the panel's bottom edge: 16 + 150 + 12 = 178 units down from the top of the
    // canvas.
    engine::Hang(banner, {0.5f, 1.0f}, kBannerSize,
                 {0.0f, -(kPanelTop + kPanelSize.y + kBannerGap)});
    engine::Picture(banner, palette::kError,
                    HudTextures::RoundedRect(kBannerSize.x, kBannerSize.y, kBannerSize.y * 0.3f));
    SceneObject& textObject = world.CreateObject("Text", &banner);
    // Fills the banner but for 18 units at either side, which leaves 684 - 36 = 648 for each
    // wrapped line.
    engine::Between(textObject, {0.0f, 0.0f}, {1.0f, 1.0f}, {kMargin, 0.0f}, {-kMargin, 0.0f});
    engine::Text& text = engine::Label(
        textObject, "", HudBuilder::TextStyle(kBannerFont, engine::TextAlignment::MiddleCenter));
    text.SetColor(engine::Color::White());
    text.SetWrap(true);
    // The view goes on the holder and gets the banner as a separate object, so the banner can be
    // hidden without deactivating the view's own object.
    auto& view = holder.AddBehaviour<look::SaveProblemBanner>();
    view.banner = &banner;
    view.text = &text;
    view.messageHeight = kBannerSize.y;
    hud.saveProblem = &banner;
}

}  // namespace

engine::LabelStyle HudBuilder::TextStyle(int size, engine::TextAlignment alignment) {
    return {.size = size, .alignment = alignment, .color = palette::kText};
}

// The keys span 0 to 1, the range Bar gives a new bar, so a bar's value can look up its colour
// without scaling.
engine::Gradient HudBuilder::SpeedGradient() {
    return engine::Gradient(std::vector<engine::GradientKey>{
        {0.0f, palette::kSpeedSlow}, {0.5f, palette::kSpeedMid}, {1.0f, palette::kSpeedFast}});
}

// The views keep the addresses of the wallet and the level, so both must outlive the HUD.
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
    // Hung from the top-left corner: centred on an upright screen, and off the middle of a
    // landscape one, where the portals and their titles stand.
    engine::Hang(panel, {0.0f, 1.0f}, kPanelSize,
                 {(engine::Canvas::kReferenceWidth - kPanelSize.x) * 0.5f, -kPanelTop});
    engine::Picture(panel, palette::kPanel,
                    HudTextures::RoundedRect(kPanelSize.x, kPanelSize.y, kPanelCorner));

    SceneObject& coin = world.CreateObject("CoinIcon", &panel);
    // Centres the icon in the row: 14 + (64 - 58) / 2 = 17 down from the panel's top.
    const float coinTop = kRowTop + (kRowHeight - kCoinSize) * 0.5f;
    engine::Hang(coin, {0.0f, 1.0f}, {kCoinSize, kCoinSize}, {kMargin, -coinTop});
    engine::Picture(coin, engine::Color::White(), HudTextures::Coin());
    SceneObject& coins = world.CreateObject("CoinsText", &panel);
    engine::Hang(coins, {0.0f, 1.0f}, {kCoinsWidth, kRowHeight},
                 {kMargin + kCoinSize + kCoinGap, -kRowTop});
    hud.coinsText = &engine::Label(
        coins, "0", HudBuilder::TextStyle(kCoinFont, engine::TextAlignment::MiddleLeft));
    coins.AddBehaviour<look::PunchOnRaise>([](look::PunchOnRaise& punch) {
        // With no hub to join, the label is still built and simply listens to nothing.
        if (auto* hub = Zipwell::Scripts::GameplayEvents::ForJoining("CoinsText punch")) {
            punch.Listen(hub->OnCoinCollected);
        }
    });
    auto& walletView = coins.AddBehaviour<Zipwell::Scripts::WalletUI>();
    walletView.coinsText = hud.coinsText;
    walletView.wallet = &wallet;

    SceneObject& levelObject = world.CreateObject("LevelText", &panel);
    engine::Hang(levelObject, {0.0f, 1.0f}, {kLevelWidth, kRowHeight}, {kLevelLeft, -kRowTop});
    hud.levelText =
        &engine::Label(levelObject, "LVL: 1",
                       HudBuilder::TextStyle(kLevelFont, engine::TextAlignment::MiddleLeft));
    auto& levelPunch = levelObject.AddBehaviour<look::PunchOnRaise>([](look::PunchOnRaise& punch) {
        if (auto* hub = Zipwell::Scripts::GameplayEvents::ForJoining("LevelText punch")) {
            punch.Listen(hub->OnPlayerLevelUp);
        }
    });
    // Set on this label alone; the coin label keeps the behaviour's own strength and duration.
    levelPunch.strength = kLevelPunch;
    levelPunch.duration = kLevelPunchTime;
    const float barLeft = kLevelLeft + kLevelWidth;
    // Centred in the row like the coin: 14 + (64 - 46) / 2 = 23.
    const float barTop = kRowTop + (kRowHeight - kExperienceBarSize.y) * 0.5f;
    hud.experienceBar =
        &Bar(panel, "ExperienceBar", kExperienceBarSize, {barLeft, barTop}, palette::kOrb);
    hud.experienceBar->drainTime = kExperienceDrainTime;
    // Added to the bar after its track and fill, so the numbers are drawn over both.
    SceneObject& experience = world.CreateObject("ExperienceText", &hud.experienceBar->Object());
    engine::RectTransform::Of(experience).Stretch();
    hud.experienceText =
        &engine::Label(experience, "0/0",
                       HudBuilder::TextStyle(kExperienceFont, engine::TextAlignment::MiddleCenter));
    auto& experienceView = panel.AddBehaviour<Zipwell::Scripts::PlayerExperienceUI>();
    experienceView.slider = hud.experienceBar;
    experienceView.experienceText = hud.experienceText;
    experienceView.levelText = hud.levelText;
    experienceView.playerLevel = &level;

    SceneObject& speedRow = world.CreateObject("SpeedRow", &panel);
    // Stretched over the whole panel, so offsets inside the row are still measured from the
    // panel's corner, and the label and bar can be switched together.
    engine::RectTransform::Of(speedRow).Stretch();
    hud.speedRow = &speedRow;
    SceneObject& speedLabel = world.CreateObject("SpeedLabel", &speedRow);
    engine::Hang(speedLabel, {0.0f, 1.0f}, {kSpeedLabelWidth, kSpeedBarSize.y},
                 {kMargin, -kSpeedRowTop});
    engine::Label(speedLabel, "SPEED",
                  HudBuilder::TextStyle(kSpeedFont, engine::TextAlignment::MiddleLeft));
    // Starts in the slow colour, which is the gradient's key at 0 and so agrees with the bar's
    // starting value.
    hud.speedBar = &Bar(speedRow, "SpeedBar", kSpeedBarSize,
                        {kMargin + kSpeedLabelWidth, kSpeedRowTop}, palette::kSpeedSlow);
    hud.speedFill = hud.speedBar->fill;

    BuildLevelUpPointer(canvas, hud);
    // Spans the canvas so that the hint's height fraction is one of the screen, and gives the
    // hints a single object to show or hide.
    SceneObject& hints = world.CreateObject("Hints", &canvas);
    engine::RectTransform::Of(hints).Stretch();
    hud.hints = &hints;
    BuildTapToStart(hints, hud);
    // Last, so the warning is drawn over everything else on the canvas.
    BuildSaveProblemBanner(canvas, hud);
    return hud;
}

}  // namespace content
