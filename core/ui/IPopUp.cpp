#include "core/ui/IPopUp.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/routines/Scheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void IPopUp::OnCreate() {
    anim = Object().GetBehaviour<engine::Animator>();
    if (anim == nullptr) {
        engine::Log::Warning("Popup '" + Object().Name() +
                             "' has no animator; it opens and closes without animation");
    }
}

void IPopUp::Open() {
    Activate();
    StartTransition(false);
}

void IPopUp::Close() {
    Deactivate();
    OnClose.Raise(*this);
    if (anim != nullptr) {
        anim->SetTrigger(TRANSITION_OUT_TRIGGER);
    }
    StartTransition(true);
}

void IPopUp::StartTransition(bool close) {
    // Only the latest transition may end the popup: an enter transition still waiting when
    // the popup is closed would otherwise cut the exit short, and both would end it.
    engine::StopRoutine(transitionRoutine);
    transitionRoutine = engine::StartRoutine(*this, WaitForAnimationEnds(close));
}

engine::Routine IPopUp::WaitForAnimationEnds(bool close) {
    isOnTransition = true;
    isClosing = close;
    Deactivate();
    co_await engine::WaitSeconds(TRANSITION_TIME);
    // Ending on its own: nothing left to stop.
    transitionRoutine = {};
    ForceTransition();
}

void IPopUp::ForceTransition() {
    engine::StopRoutine(transitionRoutine);
    const bool wasClosing = isClosing;
    isOnTransition = false;
    if (wasClosing) {
        // Repeats (a forced end of a transition that then ends anyway) raise nothing twice.
        isClosing = false;
        GetWorld().Destroy(Object());
        OnDestroyed.Raise(*this);
    }
}
