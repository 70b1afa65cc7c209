// core/timing: the one scheduler of gameplay work in time (after seconds or frames, every
// frame or physics step, while a condition holds) and a key-to-lists store.
// Depends on: engine/app.
// Start here, then UpdateServiceTools.h (cancel, pause and resume by callback) and
// GenericDatabase.h.

#pragma once

#include "core/timing/UpdateServiceTools.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

// The one place where gameplay code schedules work in time: a callback after a
// number of seconds or frames, every few seconds, every frame, every physics step,
// after every frame, or every frame while a condition holds. Callers keep no
// handle: they cancel, pause and resume by handing over the same callback again
// (see UpdateServiceTools, which does the bookkeeping).
//
// Reached through Instance. Behaviours that cancel their work in their disabled or
// destroyed hooks may be torn down after the service at the end of a scene or at
// shutdown; they check Instance first, which reads empty once the service is gone:
//   if (UpdateService::Instance) UpdateService::Instance->CancelAction(Bind(this, &Pet::Follow));
// Its destruction stops every routine under the service tag.
class UpdateService : public engine::Behaviour {
public:
    using Action = UpdateServiceTools::Action;
    using Predicate = UpdateServiceTools::Predicate;

    static engine::ObjectRef<UpdateService> Instance;

    void ExecuteActionAfterSeconds(float time, Action actionToExecute);
    void ExecuteActionAfterFrames(int frames, Action actionToExecute);
    void RepeatActionAfter(float time, Action actionToExecute);
    void RepeatActionUntil(Predicate predicate, Action actionToExecute);
    void AddActionToUpdate(Action actionToAdd);
    void AddActionToFixedUpdate(Action actionToAdd);
    void AddActionToLateUpdate(Action actionToAdd);
    void CancelAction(const Action& action);
    void PauseAction(const Action& action);
    void ResumeAction(const Action& action);
    void ClearAllActions();

    const UpdateServiceTools& Tools() const { return updateServiceTools; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    UpdateServiceTools updateServiceTools;
};
