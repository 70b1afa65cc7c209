#pragma once

#include <memory>

namespace engine {
struct AnimatorController;
}

// The four popup templates, registered under "Popups/Prefabs/" + their name:
// "LevelCompletePopup", "LevelFailPopup", "TapToStartPopup" and "DirectionalSwipePopup".
// Each root fills the screen and carries its popup behaviour and an animator whose enter
// state grows the panel in and whose exit state (trigger "DoTransitionOut") shrinks it away,
// both over the popups' 0.7-second transition.
void RegisterPopupTemplates();

// The popups' animation: "Enter" (default) → "Idle" at its end; any state → "Exit" on
// "DoTransitionOut". The root's dimming backdrop fades between 0 and backdropAlpha while the
// child "Panel" scales between 0 and 1.
std::shared_ptr<const engine::AnimatorController> MakePopupAnimation(float backdropAlpha);
