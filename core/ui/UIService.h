// core/ui: the screen-space UI that outlives scene loads: the fade mask, the popup stack and
// the popups of the game flow (tap to start, level complete, level failed, swipe).
// Depends on: core/events, core/flow, core/timing.
// Start here, then IPopUp.h (what a popup does) and TapToStartPopup.h.

#pragma once

#include <string>
#include <vector>

#include "core/flow/IGameFlowUI.h"
#include "engine/base/CallbackList.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class ParticleEmitter;
class RawImage;
}  // namespace engine

class IPopUp;

// The screen-space UI root that outlives scene loads: fades a full-screen mask in and out
// around level loads, keeps the stack of open popups (made from the templates under
// "Popups/Prefabs/", the latest on top), holds the UI confetti and the designer's switch for
// the on-screen joysticks. The first copy becomes Instance and the game flow's UI; a second
// copy destroys itself.
class UIService : public engine::Behaviour, public IGameFlowUI {
public:
    static constexpr const char* POPUPS_PATH = "Popups/Prefabs/";

    // Raised when a fade-out, or a fade-in, has finished.
    engine::CallbackList<> OnFadeOutCompleted;
    engine::CallbackList<> OnFadeInCompleted;

    // --- designer ---
    // Only its alpha is animated; the colour is the designer's. While it covers the screen or
    // is about to (a fade-in), it catches presses; otherwise it lets them through.
    engine::RawImage* fadeMask = nullptr;
    float fadeTime = 0.5f;
    engine::ParticleEmitter* confetti = nullptr;
    bool joystickEnabled = true;

    // Reads empty once the live service is gone.
    static engine::ObjectRef<UIService> Instance;

    bool JoystickEnabled() const { return joystickEnabled; }

    // The top of the stack, or nullptr when the stack is empty (or its top is gone).
    IPopUp* CurrentActivePopup() const;
    bool ArePopupsOpen() const;
    int OpenPopupCount() const { return static_cast<int>(allPopupsActive.size()); }
    // Popups off the stack still watched for their exit transition (gone ones included until
    // the next popup joins).
    int ClosingPopupCount() const { return static_cast<int>(closingPopups.size()); }
    // Opens the popup template POPUPS_PATH + popUpName under this object, on top of the
    // stack. Refused (nullptr) while the top popup is in a transition, and for a name with no
    // popup template.
    IPopUp* OpenPopup(const std::string& popUpName, bool closeOthers);
    // Closes every popup on the stack, top first; the stack is empty afterwards.
    void CloseAllPopups();

    void PlayUIConfetti();
    void StopPlayingUIConfetti();

    // Each brings the mask to the front and starts its fade, replacing a fade still running
    // (the latest request decides what the mask shows).
    void StartFadeIn() override;
    void StartFadeOut() override;
    bool IsFading() const;

    engine::CallbackList<>& FadeInCompleted() override { return OnFadeInCompleted; }
    void OpenGameFlowPopup(const std::string& popUpName, bool closeOthers) override;

    void OnCreate() override;
    void OnDestroyed() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnPopupClosed(IPopUp& popup);
    void WatchClosing(const engine::ObjectRef<IPopUp>& popup);
    void StartFade(bool fadeIn);
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    void SetMaskAlpha(float alpha);
    float FadeStep() const;

    std::vector<engine::ObjectRef<IPopUp>> allPopupsActive;
    // Popups taken off the stack that are still in their exit transition; a pause ends them.
    std::vector<engine::ObjectRef<IPopUp>> closingPopups;
    engine::RoutineHandle fadeRoutine;
    bool attached = false;
};
