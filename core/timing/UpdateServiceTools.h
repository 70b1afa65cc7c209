#pragma once

#include <memory>
#include <unordered_set>

#include "core/timing/GenericDatabase.h"
#include "engine/base/Callback.h"
#include "engine/base/Life.h"
#include "engine/routines/Routine.h"

// The bookkeeping behind UpdateService: starts the timed routines on the engine's
// scheduler and remembers, for each callback, the handles of the routines started
// for it, oldest first. Callers cancel, pause and resume by handing over the same
// callback again; a callback made afresh from the same member function of the same
// object finds the earlier record.
// Its life token tells a one-shot's removal step that the tools are gone.
class UpdateServiceTools : private engine::LifeObject {
public:
    using Action = engine::Callback<void()>;
    using Predicate = engine::Callback<bool()>;
    using Records = GenericDatabase<Action, engine::RoutineHandle, engine::CallbackHash>;
    using PausedSet = std::unordered_set<engine::RoutineHandle, engine::RoutineHandleHash>;

    // Every service's routines run under this one tag, so ClearAllActions (and the
    // teardown of any service) stops the routines of every service.
    static constexpr const char* UPDATE_SERVICE_COROUTINE_TAG = "UpdateServiceCoroutines";

    UpdateServiceTools() = default;
    UpdateServiceTools(const UpdateServiceTools&) = delete;
    UpdateServiceTools& operator=(const UpdateServiceTools&) = delete;

    // One-shot actions. Each call makes its own extended callback (the action, then
    // a step that removes the call's record and stops its routine), so the caller's
    // callback never reaches a pending one-shot: only ClearAllActions and Unbind do.
    void ExecuteActionAfterSeconds(float time, Action actionToExecute);
    // Runs after frames + 1 frame waits.
    void ExecuteActionAfterFrames(int frames, Action actionToExecute);

    // Every `time` seconds, the first run `time` seconds after the call.
    void RepeatActionAfter(float time, Action actionToExecute);
    // Once per frame while the predicate, asked before each wait, holds. The record
    // stays after the routine has ended, until CancelAction.
    void RepeatActionUntil(Predicate predicate, Action actionToExecute);
    void AddActionToUpdate(Action actionToAdd);
    void AddActionToFixedUpdate(Action actionToAdd);
    void AddActionToLateUpdate(Action actionToAdd);

    // Each acts on the callback's oldest routine; nothing when it has no record.
    void CancelAction(const Action& action);
    void PauseAction(const Action& action);
    // Resumes the oldest of the callback's routines that PauseAction paused.
    void ResumeAction(const Action& action);

    // Stops every routine under the tag, whichever service started it. The records
    // and paused marks stay.
    void ClearAllActions();
    // Drops paused marks and records, then stops every tagged routine.
    void Unbind();

    const Records& AllCurrentCoroutines() const { return allCurrentCoroutines; }
    const PausedSet& PausedCoroutines() const { return pausedCoroutines; }

private:
    struct OneShot;

    // The extended callback of one one-shot call. The running routine owns it; its
    // removal step refers back to it weakly, so nothing keeps it alive in a cycle.
    std::shared_ptr<OneShot> MakeOneShot(Action actionToExecute);
    void StartRecorded(engine::Routine routine, engine::Segment segment, const Action& key);
    void Record(const Action& key, engine::RoutineHandle handle);
    void RemoveOneShot(const Action& extended);
    // Drops one handle from the callback's record, and the record once it is empty:
    // every one-shot call has a key of its own, and empty records would pile up.
    void Forget(const Action& action, engine::RoutineHandle handle);

    Records allCurrentCoroutines;
    PausedSet pausedCoroutines;
};
