/*
 * Runs the popup stack, the screen fade and the confetti for the one live UI root. A popup is
 * pushed when opened and leaves the stack as soon as it starts closing; from then on it is only
 * watched until its exit transition ends, so that an application pause can finish it. Fades are
 * coroutines that share one handle, and starting a fade stops the one before it. Completion lists
 * are raised at the end of a fade, so a replaced fade reports nothing.
 */
#include "core/ui/UIService.h"

#include <algorithm>

#include "core/ui/IPopUp.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routines/Scheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"

engine::ObjectRef<UIService> UIService::Instance;

void UIService::OnCreate() {
    // A reference to a destroyed service reads empty, so a later copy can take over once the first
    // is gone.
    if (Instance && Instance.Get() != this) {
        GetWorld().Destroy(Object());
        return;
    }
    Instance = this;
    Object().MarkSurvivor();
    IGameFlowUI::Attach(*this, *this);
    attached = true;
}

void UIService::OnDestroyed() {
    // A duplicate that destroyed itself in OnCreate was never attached, so it must not detach the
    // live service.
    if (attached) {
        IGameFlowUI::Detach(*this);
    }
}

void UIService::OnApplicationPause(bool paused) {
    if (!paused) {
        return;
    }
    // A popup still on the stack is normally entering, so forcing it just ends the wait and leaves
    // it open.
    if (IPopUp* const top = CurrentActivePopup(); top != nullptr && top->IsOnTransition()) {
        top->ForceTransition();
    }
    // A closing popup has already left the stack; a pause must not leave it half-closed
    // either, so it is ended (and destroyed) here as well.
    const std::vector<engine::ObjectRef<IPopUp>> closing = std::move(closingPopups);
    closingPopups.clear();
    // Walks a local list, because ending a popup raises OnDestroyed, whose handlers may close
    // other popups and so change the member.
    for (const engine::ObjectRef<IPopUp>& popup : closing) {
        if (popup && popup->IsOnTransition()) {
            popup->ForceTransition();
        }
    }
}

IPopUp* UIService::CurrentActivePopup() const {
    return allPopupsActive.empty() ? nullptr : allPopupsActive.back().Get();
}

bool UIService::ArePopupsOpen() const {
    return CurrentActivePopup() != nullptr;
}

IPopUp* UIService::OpenPopup(const std::string& popUpName, bool closeOthers) {
    if (closeOthers) {
        // Emptying the stack first means the transition check below finds no top popup, so closing
        // the others is never a reason for refusal.
        CloseAllPopups();
    }
    IPopUp* const current = CurrentActivePopup();
    if (current != nullptr && current->IsOnTransition()) {
        return nullptr;
    }
    const std::string path = POPUPS_PATH + popUpName;
    // Looked up before the current popup is deactivated, so an unknown name leaves that popup
    // untouched.
    const engine::Template* const popupTemplate = engine::TemplateRegistry::Find(path);
    if (popupTemplate == nullptr) {
        engine::Log::Error("UIService: there is no popup template \"" + path + "\"");
        return nullptr;
    }
    if (current != nullptr) {
        current->Deactivate();
    }
    engine::SceneObject& copy = GetWorld().Instantiate(*popupTemplate, &Object());
    IPopUp* const popup = copy.GetBehaviour<IPopUp>();
    if (popup == nullptr) {
        engine::Log::Error("UIService: the template \"" + path + "\" carries no popup");
        GetWorld().Destroy(copy);
        if (current != nullptr) {
            // Gives the popup beneath its interactive state back, since nothing was put on top of
            // it.
            current->Activate();
        }
        return nullptr;
    }
    // Pushed before Open, so the new popup already counts as the current one while its Open runs.
    allPopupsActive.emplace_back(popup);
    popup->Open();
    popup->OnClose.Add(engine::Bind(this, &UIService::OnPopupClosed));
    return popup;
}

void UIService::CloseAllPopups() {
    while (!allPopupsActive.empty()) {
        const engine::ObjectRef<IPopUp> popup = allPopupsActive.back();
        allPopupsActive.pop_back();
        if (popup) {
            // Unsubscribed before Close, so that OnPopupClosed does not run and briefly activate
            // the next popup down, which is about to be closed too. That is also why the watch
            // list is updated by hand here.
            popup->OnClose.Remove(engine::Bind(this, &UIService::OnPopupClosed));
            popup->Close();
            WatchClosing(popup);
        }
    }
}

void UIService::OnPopupClosed(IPopUp& popup) {
    // The closing popup is the top one unless a popup beneath was closed directly; either
    // way it is the one that leaves the stack.
    const auto found = std::find(allPopupsActive.rbegin(), allPopupsActive.rend(), &popup);
    if (found == allPopupsActive.rend()) {
        return;
    }
    const bool wasTop = found == allPopupsActive.rbegin();
    // Converts the reverse iterator to the forward one erase needs. With A, B, C on the stack and
    // B closing, std::next(found) stands at A and its base() points at B.
    allPopupsActive.erase(std::next(found).base());
    popup.OnClose.Remove(engine::Bind(this, &UIService::OnPopupClosed));
    WatchClosing(engine::ObjectRef<IPopUp>(&popup));
    // Closing a popup further down leaves the top one as it was, so only a change of top activates
    // anything.
    if (wasTop) {
        if (IPopUp* const top = CurrentActivePopup()) {
            top->Activate();
        }
    }
}

void UIService::WatchClosing(const engine::ObjectRef<IPopUp>& popup) {
    // Popups that are gone for good are dropped from the watch list as new ones join it.
    std::erase_if(closingPopups, [](const engine::ObjectRef<IPopUp>& p) { return !p; });
    closingPopups.push_back(popup);
}

void UIService::OpenGameFlowPopup(const std::string& popUpName, bool closeOthers) {
    OpenPopup(popUpName, closeOthers);
}

void UIService::PlayUIConfetti() {
    if (confetti != nullptr) {
        confetti->Play();
    }
}

void UIService::StopPlayingUIConfetti() {
    if (confetti != nullptr) {
        confetti->Stop();
    }
}

void UIService::StartFadeIn() {
    StartFade(true);
}

void UIService::StartFadeOut() {
    StartFade(false);
}

bool UIService::IsFading() const {
    return engine::Scheduler::Current().IsRunning(fadeRoutine);
}

void UIService::StartFade(bool fadeIn) {
    // The stopped routine must not go on writing the mask's alpha alongside the new one.
    engine::StopRoutine(fadeRoutine);
    if (fadeMask == nullptr) {
        engine::Log::Error("UIService: no fade mask is set; the fade only reports completion");
    } else {
        fadeMask->Object().SetAsLastSibling();
        fadeMask->SetRaycastTarget(fadeIn);
    }
    // Started even without a mask, so that whoever waits for the completion callback still gets it
    // after the usual time.
    fadeRoutine = engine::StartRoutine(*this, fadeIn ? FadeIn() : FadeOut());
}

void UIService::SetMaskAlpha(float alpha) {
    if (fadeMask != nullptr) {
        engine::Color color = fadeMask->GetColor();
        color.a = engine::Clamp01(alpha);
        fadeMask->SetColor(color);
    }
}

float UIService::FadeStep() const {
    // A fade time of zero (or less) is a cut: one frame.
    return fadeTime > 0.0f ? engine::Time::DeltaTime() / fadeTime : 1.0f;
}

engine::Routine UIService::FadeIn() {
    if (fadeMask != nullptr) {
        fadeMask->Object().SetActive(true);
    }
    SetMaskAlpha(0.0f);
    float time = 0.0f;
    while (time < 1.0f) {
        SetMaskAlpha(time);
        co_await engine::WaitEndOfFrame();
        time += FadeStep();
    }
    // The loop leaves before showing a time of 1 or more, so the end value is set here exactly.
    SetMaskAlpha(1.0f);
    // Cleared before the raise: a handler may start the next fade, and clearing afterwards would
    // wipe that fade's handle.
    fadeRoutine = {};
    OnFadeInCompleted.Raise();
}

engine::Routine UIService::FadeOut() {
    if (fadeMask != nullptr) {
        fadeMask->Object().SetActive(true);
    }
    SetMaskAlpha(1.0f);
    float time = 0.0f;
    while (time < 1.0f) {
        SetMaskAlpha(1.0f - time);
        co_await engine::WaitEndOfFrame();
        time += FadeStep();
    }
    SetMaskAlpha(0.0f);
    if (fadeMask != nullptr) {
        // Switched off once fully transparent; both fades switch the mask's object on again when
        // they start.
        fadeMask->Object().SetActive(false);
    }
    fadeRoutine = {};
    OnFadeOutCompleted.Raise();
}
