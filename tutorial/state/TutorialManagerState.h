#pragma once

#include "engine/base/CallbackList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

namespace Zipwell::Scripts {

// The state of the first-run tutorial: whether it has been seen, whether its inventory step is
// running, and its start list. The script derives from this class:
//   class TutorialManager : public TutorialManagerState { ... };
// and calls TutorialManagerState::OnCreate from its own OnCreate. The pets never read it: the
// tutorial's content hands the inventory room a question that reads the step.
//
// Content: exactly one per gameplay scene, built after the gameplay root (its creation adds
// the root's hint hiding to OnStart). Nothing to set.
class TutorialManagerState : public engine::Behaviour {
public:
    static constexpr const char* TUTORIAL_HAS_SEEN_KEY = "TutorialHasSeen";

    // The live tutorial; reads empty once it is gone.
    static engine::ObjectRef<TutorialManagerState> instance;

    // True from the message that asks the player to open the inventory room until the first
    // merge during the tutorial; written by the tutorial's script.
    bool isRunningInventoryTutorialStep = false;
    // Raised first thing when the tutorial starts (RaiseStart), before its first message.
    engine::CallbackList<> OnStart;

    // True exactly when the stored value is 1; read afresh at every use.
    static bool TutorialHasSeen();
    static void MarkTutorialAsSeen();

    // For the script's start: raises OnStart once.
    void RaiseStart();

    // Becomes the instance and adds the gameplay root's start handler to OnStart.
    void OnCreate() override;
};

}  // namespace Zipwell::Scripts
