/*
 * Builds the popups in code and registers a builder for each under its resource path. The builders
 * share Shell, which stretches the root over the screen and gives it a backdrop, an animator and a
 * child named "Panel". The animator's clips all go through PoseAt, which looks up the root's image
 * by type and the panel by name, so both must stay as Shell makes them. After Shell, a builder
 * adds its own contents and the popup behaviour, and stores pointers to the parts that behaviour
 * needs.
 */
#include "content/popups/PopupTemplates.h"

#include <string>

#include "core/ui/DirectionalSwipePopup.h"
#include "core/ui/IPopUp.h"
#include "core/ui/LevelCompletePopup.h"
#include "core/ui/LevelFailPopup.h"
#include "core/ui/TapToStartPopup.h"
#include "core/ui/UIService.h"
#include "engine/anim/Animator.h"
#include "engine/base/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"

namespace {

using engine::Color;
using engine::SceneObject;

// Maps channels from 0..255 to 0..1, so 0x1F (31) becomes about 0.12. Values outside the range are
// not clamped.
constexpr Color Rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

// The house look: white panels at 85%, dark text, gold rewards.
constexpr Color kPanelColor{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kTextColor = Rgb(0x1F, 0x29, 0x37);
constexpr Color kGold = Rgb(0xFA, 0xCC, 0x15);
constexpr Color kGreen = Rgb(0x22, 0xC5, 0x5E);
constexpr Color kBackdropColor = kTextColor;

// Full strength of the dimming. The result popups darken the game more than the start hint, which
// leaves it in view.
constexpr float kResultBackdropAlpha = 0.45f;
constexpr float kTapToStartBackdropAlpha = 0.2f;
constexpr int kTitleSize = 48;
constexpr int kButtonTextSize = 36;
constexpr int kHintSize = 40;

// Both movements take the whole transition, so what the player sees matches the wait.
constexpr float kClipLength = IPopUp::TRANSITION_TIME;

// Sets one moment of the animation: progress 0 is a clear backdrop and a panel of no size, 1 is
// the full look. The alpha is worked out afresh from backdropAlpha instead of scaling the current
// one, so repeated calls do not add up: 0.45 at progress 0.5 gives 0.225 however often it is set.
void PoseAt(SceneObject& root, float backdropAlpha, float progress) {
    if (auto* backdrop = root.GetBehaviour<engine::Image>()) {
        Color color = backdrop->GetColor();
        color.a = backdropAlpha * progress;
        backdrop->SetColor(color);
    }
    // The name must match the child that Shell creates, or the panel would keep its scale of zero
    // and never show.
    if (SceneObject* panel = root.FindChild("Panel")) {
        panel->SetLocalScale(progress);
    }
}

// The popups' texts: bold, dark, centred, wrapping when long.
engine::Text& Label(SceneObject& parent, const std::string& name, const std::string& text, int size,
                    glm::vec2 boxSize, glm::vec2 at) {
    return engine::Label(engine::Centre(engine::Child(parent, name), boxSize, at), text,
                         {.size = size, .color = kTextColor, .wrap = true});
}

engine::Button& PillButton(SceneObject& parent, const std::string& name, const std::string& text,
                           const Color& color, glm::vec2 at) {
    return engine::CaptionedButton<engine::Button>(
        engine::Centre(engine::Child(parent, name), {360.0f, 110.0f}, at), color, nullptr, text,
        {.size = kButtonTextSize, .color = kTextColor, .wrap = true}, {10.0f, 5.0f});
}

// The screen-filling root with its backdrop and animator, and the centred panel the
// animation scales. A backdrop that blocks input keeps presses off the game beneath.
SceneObject& Shell(SceneObject& root, float backdropAlpha, bool blocksInput, glm::vec2 panelSize,
                   glm::vec2 panelAt) {
    // The order matters little to the layout, but the root needs its image before a clip can fade
    // it: PoseAt skips a root that has none.
    engine::RectTransform::Of(root).Stretch();
    engine::Picture(root, {kBackdropColor.r, kBackdropColor.g, kBackdropColor.b, 0.0f}, nullptr,
                    blocksInput);
    // Each popup gets a controller of its own, because the clips carry this popup's backdrop
    // strength.
    root.AddBehaviour<engine::Animator>(MakePopupAnimation(backdropAlpha));

    SceneObject& panel = engine::Centre(engine::Child(root, "Panel"), panelSize, panelAt);
    engine::Picture(panel, kPanelColor, nullptr, blocksInput);
    // Together with the backdrop's alpha of 0, this is the pose "Enter" has at time zero, so
    // nothing flashes up before the animator first poses the popup.
    panel.SetLocalScale(0.0f);
    return panel;
}

// The band is 24 high and centred 218 above the panel's middle, so its top edge lies at 230, level
// with the top of the 460-high panel.
void BuildLevelComplete(SceneObject& root) {
    SceneObject& panel = Shell(root, kResultBackdropAlpha, true, {600.0f, 460.0f}, {0, 0});
    // A gold band across the top: the reward colour says "won" before the text is read.
    engine::Picture(
        engine::Centre(engine::Child(panel, "RewardBand"), {600.0f, 24.0f}, {0.0f, 218.0f}), kGold);

    auto& popup = root.AddBehaviour<LevelCompletePopup>();
    // The label starts empty; the popup reaches it through this pointer to fill in its message.
    popup.text = &Label(panel, "Text", "", kTitleSize, {560.0f, 160.0f}, {0.0f, 80.0f});
    popup.nextLevelButton =
        &PillButton(panel, "NextLevelButton", "Next Level", kGold, {0.0f, -120.0f});
}

void BuildLevelFail(SceneObject& root) {
    SceneObject& panel = Shell(root, kResultBackdropAlpha, true, {600.0f, 460.0f}, {0, 0});
    auto& popup = root.AddBehaviour<LevelFailPopup>();
    popup.text = &Label(panel, "Text", "", kTitleSize, {560.0f, 160.0f}, {0.0f, 80.0f});
    popup.retryButton = &PillButton(panel, "RetryButton", "Retry", kGreen, {0.0f, -120.0f});
}

void BuildTapToStart(SceneObject& root) {
    // Neither the backdrop nor the panel takes input here, which leaves presses to the tap area
    // below.
    SceneObject& panel =
        Shell(root, kTapToStartBackdropAlpha, false, {520.0f, 120.0f}, {0.0f, -360.0f});
    Label(panel, "Hint", "Tap To Start", kHintSize, {500.0f, 110.0f}, {0, 0});

    // Above the panel, clear and screen-wide: a tap anywhere is a tap on it.
    SceneObject& tapArea = engine::Child(root, "TapAnywhereButton");
    engine::RectTransform::Of(tapArea).Stretch();
    // The picture is invisible but blocks input, which gives the button a surface to be pressed
    // on.
    engine::Picture(tapArea, Color::Clear(), nullptr, true);
    auto& button = tapArea.AddBehaviour<engine::Button>();

    auto& popup = root.AddBehaviour<TapToStartPopup>();
    popup.tapAnywhereButton = &button;
}

void BuildDirectionalSwipe(SceneObject& root) {
    // A hint over play: the swipes it asks for must reach the touch input beneath.
    SceneObject& panel = Shell(root, 0.0f, false, {560.0f, 120.0f}, {0.0f, -360.0f});
    // This hint is longer than the start popup's, so it is set at 32 instead of 40 in a box only
    // slightly wider.
    Label(panel, "Hint", "Swipe Left, Right, Up or Down", kHintSize - 8, {540.0f, 110.0f}, {0, 0});
    root.AddBehaviour<DirectionalSwipePopup>();
}

// The registry's key is the path plus the name, while the template itself carries the bare name.
void Register(const std::string& name, void (*build)(SceneObject&)) {
    engine::TemplateRegistry::Register(UIService::POPUPS_PATH + name,
                                       engine::Template{name, build, true});
}

}  // namespace

// The clips keep their own copy of backdropAlpha, since they are sampled long after this call has
// returned.
std::shared_ptr<const engine::AnimatorController> MakePopupAnimation(float backdropAlpha) {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorState enter;
    enter.clip.length = kClipLength;
    enter.clip.loop = false;
    // OutCubic starts fast and settles gently: halfway, at 0.35 of 0.7 seconds, progress is
    // already 1 - 0.5 cubed = 0.875.
    enter.clip.sample = [backdropAlpha](SceneObject& root, float seconds) {
        PoseAt(root, backdropAlpha,
               engine::Evaluate(engine::Ease::OutCubic, seconds / kClipLength));
    };
    // Holds the finished pose. The clip ignores its time, so its length of one second has no
    // visible effect.
    engine::AnimatorState idle;
    idle.clip.length = 1.0f;
    idle.clip.loop = true;
    idle.clip.sample = [backdropAlpha](SceneObject& root, float /*seconds*/) {
        PoseAt(root, backdropAlpha, 1.0f);
    };
    engine::AnimatorState exit;
    exit.clip.length = kClipLength;
    exit.clip.loop = false;
    // Runs progress from 1 down to 0, slowly at first: halfway it is still 1 - 0.125 = 0.875. The
    // clip must not loop, or the panel would jump back to full size at its end.
    exit.clip.sample = [backdropAlpha](SceneObject& root, float seconds) {
        PoseAt(root, backdropAlpha,
               1.0f - engine::Evaluate(engine::Ease::InCubic, seconds / kClipLength));
    };
    controller->AddState("Enter", std::move(enter));
    controller->AddState("Idle", std::move(idle));
    controller->AddState("Exit", std::move(exit));
    // There are no conditions; the last value makes the change wait for the end of the "Enter"
    // clip.
    controller->AddTransition({"Enter", "Idle", {}, true});
    // The empty source name stands for any state and the last value drops the wait for a clip's
    // end, so a popup can be sent away even while it is still growing in.
    controller->AddTransition(
        {"",
         "Exit",
         {{IPopUp::TRANSITION_OUT_TRIGGER, engine::AnimatorCondition::Mode::Trigger}},
         false});
    return controller;
}

// A popup can be found by its path only once this has run.
void RegisterPopupTemplates() {
    Register("LevelCompletePopup", &BuildLevelComplete);
    Register("LevelFailPopup", &BuildLevelFail);
    Register("TapToStartPopup", &BuildTapToStart);
    Register("DirectionalSwipePopup", &BuildDirectionalSwipe);
}
