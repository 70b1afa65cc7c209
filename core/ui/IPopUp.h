#pragma once

#include "engine/base/CallbackList.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
}

// The base behaviour of every popup. A popup's root also carries an animator whose enter
// animation plays when the popup is made and whose exit animation the trigger
// "DoTransitionOut" starts; the logic waits a fixed TRANSITION_TIME for either, not for the
// clips. A closing popup destroys its own object when its exit transition ends.
class IPopUp : public engine::Behaviour {
public:
    static constexpr float TRANSITION_TIME = 0.7f;
    static constexpr const char* TRANSITION_OUT_TRIGGER = "DoTransitionOut";

    // Raised when the popup starts closing.
    engine::CallbackList<IPopUp&> OnClose;
    // Raised right after the popup has destroyed its object at the end of its exit transition.
    // (Popups do not use the behaviour's own destroyed hook, which this list hides.)
    engine::CallbackList<IPopUp&> OnDestroyed;

    // An enter or exit transition is running.
    bool IsOnTransition() const { return isOnTransition; }
    bool IsClosing() const { return isClosing; }

    virtual void Open();
    virtual void Close();
    // Hooks by which a popup shows whether it is the top, interactive one; nothing here.
    virtual void Activate() {}
    virtual void Deactivate() {}
    // Ends the running transition at once: a closing popup is destroyed.
    void ForceTransition();

    void OnCreate() override;

protected:
    engine::Animator* anim = nullptr;

private:
    void StartTransition(bool close);
    engine::Routine WaitForAnimationEnds(bool close);

    bool isOnTransition = false;
    bool isClosing = false;
    engine::RoutineHandle transitionRoutine;
};
