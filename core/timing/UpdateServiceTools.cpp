/*
 * Turns callbacks into scheduler routines and files each handle under a callback, so that the
 * callback alone is later enough to find it. Delayed and timed actions are coroutines; the
 * per-tick forms are scheduler tickers. A repeating action is filed under the caller's own
 * callback, a one-shot under an extended one that removes its own record after running. Cancel,
 * pause and resume look up the handle list first, then act on a single handle in the scheduler and
 * keep the paused marks in step.
 */
#include "core/timing/UpdateServiceTools.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/routines/Scheduler.h"

namespace {

using Action = UpdateServiceTools::Action;
using Predicate = UpdateServiceTools::Predicate;

const std::string& Tag() {
    static const std::string tag = UpdateServiceTools::UPDATE_SERVICE_COROUTINE_TAG;
    return tag;
}

engine::Routine ExecuteAction(double time, Action callback) {
    co_await engine::WaitSeconds(time);
    callback();
}

engine::Routine ExecuteActionAfterFrame(int frames, Action callback) {
    // Counts in 64 bits so that frames + 1 cannot overflow at the largest int. With frames = 2 the
    // loop waits three times; with 0 it still waits once, so the callback never runs inside the
    // scheduling call.
    for (std::int64_t i = 0; i < std::int64_t{frames} + 1; ++i) {
        co_await engine::WaitFrame();
    }
    callback();
}

engine::Routine ExecuteActionRepeating(double time, Action callback) {
    // Has no end of its own: the routine runs until the scheduler stops it.
    for (;;) {
        co_await engine::WaitSeconds(time);
        callback();
    }
}

// ExecuteActionUntil: the predicate is asked before each wait for the next tick and
// the callback runs after it, so the callback first runs at the tick after the start.
// It runs as a scheduler ticker, the cheap form of a routine that steps every tick.
engine::RoutineHandle ExecuteActionUntil(const Predicate& predicate, const Action& callback,
                                         engine::Segment segment, const std::string& tag) {
    engine::Scheduler& scheduler = engine::Scheduler::Current();
    // This first question is asked inside the caller's own call, before any tick.
    if (!predicate()) {
        // Ended at once; its handle is still recorded, like any other.
        const engine::RoutineHandle handle = scheduler.Start([] { return false; }, segment, tag);
        scheduler.Stop(handle);
        return handle;
    }
    // The ticker's result tells the scheduler whether to go on. If the predicate answers true,
    // true, false, the first answer starts the ticker, the second follows the first run and the
    // third follows the second, so the callback runs twice. Both callables are captured by copy
    // because the parameters are references that do not outlive this call.
    return scheduler.Start(
        [predicate, callback] {
            callback();
            return predicate();
        },
        segment, tag);
}

// The every-tick form: no predicate to ask.
engine::RoutineHandle EveryTick(const Action& callback, engine::Segment segment,
                                const std::string& tag) {
    return engine::Scheduler::Current().Start(callback, segment, tag);
}

// A NaN delay would never come due; treat it as no delay at all.
double CheckedSeconds(float time, const char* operation) {
    // Only NaN is replaced; negative and infinite delays pass through unchanged.
    if (std::isnan(time)) {
        engine::Log::Warning(std::string(operation) + ": the delay is not a number; using 0");
        return 0.0;
    }
    return time;
}

}  // namespace

// Gives the extended callback a shared address, so that the removal step inside it can refer back
// to the very callback it is part of.
struct UpdateServiceTools::OneShot {
    Action extended;
};

std::shared_ptr<UpdateServiceTools::OneShot> UpdateServiceTools::MakeOneShot(
    Action actionToExecute) {
    // The object has to exist before the removal step is built, since that step captures a weak
    // reference to it; the callback is filled in last.
    auto oneShot = std::make_shared<OneShot>();
    // The action may have destroyed these tools (and their service) by the time the removal
    // step runs; then there is no record left to remove.
    const Action removal([this, weak = std::weak_ptr<OneShot>(oneShot), life = Life()] {
        // The locked reference also keeps the extended callback alive while RemoveOneShot uses it
        // as a key, even if stopping the routine releases the routine's own reference.
        const auto self = weak.lock();
        if (self && life->alive) {
            RemoveOneShot(self->extended);
        }
    });
    oneShot->extended = actionToExecute.Then(removal);
    return oneShot;
}

void UpdateServiceTools::ExecuteActionAfterSeconds(float time, Action actionToExecute) {
    const auto oneShot = MakeOneShot(std::move(actionToExecute));
    // The routine's callable holds the shared reference, so the one-shot lives as long as that
    // callable does.
    StartRecorded(ExecuteAction(CheckedSeconds(time, "ExecuteActionAfterSeconds"),
                                Action([oneShot] { oneShot->extended(); })),
                  engine::Segment::Update, oneShot->extended);
}

void UpdateServiceTools::ExecuteActionAfterFrames(int frames, Action actionToExecute) {
    if (frames < 0) {
        engine::Log::Warning("ExecuteActionAfterFrames: " + std::to_string(frames) +
                             " frames; using 0");
        frames = 0;
    }
    const auto oneShot = MakeOneShot(std::move(actionToExecute));
    StartRecorded(ExecuteActionAfterFrame(frames, Action([oneShot] { oneShot->extended(); })),
                  engine::Segment::Update, oneShot->extended);
}

void UpdateServiceTools::RepeatActionAfter(float time, Action actionToExecute) {
    // The callback is copied, not moved, because it is needed twice: as what the routine runs and
    // as the key of its record.
    StartRecorded(
        ExecuteActionRepeating(CheckedSeconds(time, "RepeatActionAfter"), actionToExecute),
        engine::Segment::Update, actionToExecute);
}

void UpdateServiceTools::RepeatActionUntil(Predicate predicate, Action actionToExecute) {
    Record(actionToExecute,
           ExecuteActionUntil(predicate, actionToExecute, engine::Segment::Update, Tag()));
}

void UpdateServiceTools::AddActionToUpdate(Action actionToAdd) {
    // Adding the same callback twice starts two routines under one key: it then runs twice per
    // tick and takes two cancels to stop.
    Record(actionToAdd, EveryTick(actionToAdd, engine::Segment::Update, Tag()));
}

void UpdateServiceTools::AddActionToFixedUpdate(Action actionToAdd) {
    Record(actionToAdd, EveryTick(actionToAdd, engine::Segment::PhysicsStep, Tag()));
}

void UpdateServiceTools::AddActionToLateUpdate(Action actionToAdd) {
    Record(actionToAdd, EveryTick(actionToAdd, engine::Segment::AfterFrame, Tag()));
}

void UpdateServiceTools::Record(const Action& key, engine::RoutineHandle handle) {
    allCurrentCoroutines.AddData(key, handle);
}

void UpdateServiceTools::StartRecorded(engine::Routine routine, engine::Segment segment,
                                       const Action& key) {
    Record(key, engine::Scheduler::Current().Start(std::move(routine), segment, Tag()));
}

void UpdateServiceTools::RemoveOneShot(const Action& extended) {
    const Records::List& handles = allCurrentCoroutines.GetData(extended);
    // The list is empty when the action itself led to Unbind, which has already dropped the
    // record.
    if (handles.empty()) {
        return;
    }
    // The only handle recorded under a call's extended callback is its own routine's.
    const engine::RoutineHandle own = handles.front();
    engine::Scheduler::Current().Stop(own);
    Forget(extended, own);
}

void UpdateServiceTools::CancelAction(const Action& action) {
    const Records::List& handles = allCurrentCoroutines.GetData(action);
    if (handles.empty()) {
        return;
    }
    // Copied by value, because Forget removes this entry from the list that the reference points
    // into. With handles h1, h2 and h3 on record, one call stops h1 and leaves h2 as the oldest.
    const engine::RoutineHandle oldest = handles.front();
    engine::Scheduler::Current().Stop(oldest);
    Forget(action, oldest);
}

void UpdateServiceTools::PauseAction(const Action& action) {
    const Records::List& handles = allCurrentCoroutines.GetData(action);
    if (handles.empty()) {
        return;
    }
    const engine::RoutineHandle oldest = handles.front();
    // The mark is what ResumeAction searches for; a handle without one is passed over there.
    pausedCoroutines.insert(oldest);
    engine::Scheduler::Current().Pause(oldest);
}

void UpdateServiceTools::ResumeAction(const Action& action) {
    const Records::List& handles = allCurrentCoroutines.GetData(action);
    // Stays empty unless a marked handle is found, which makes resuming a callback that was not
    // paused do nothing.
    engine::RoutineHandle paused;
    for (const engine::RoutineHandle& handle : handles) {
        if (pausedCoroutines.count(handle) != 0) {
            paused = handle;
            break;
        }
    }
    if (paused.IsEmpty()) {
        return;
    }
    pausedCoroutines.erase(paused);
    engine::Scheduler::Current().Resume(paused);
}

void UpdateServiceTools::ClearAllActions() {
    engine::Scheduler::Current().StopTag(Tag());
}

void UpdateServiceTools::Unbind() {
    pausedCoroutines.clear();
    allCurrentCoroutines.ClearData();
    ClearAllActions();
}

void UpdateServiceTools::Forget(const Action& action, engine::RoutineHandle handle) {
    allCurrentCoroutines.RemoveData(action, handle);
    // Erasing a handle that carries no mark has no effect, so running and paused routines take the
    // same path.
    pausedCoroutines.erase(handle);
    if (allCurrentCoroutines.GetValueCount(action) == 0) {
        allCurrentCoroutines.RemoveKeyFrom(action);
    }
}
