// engine/routines: the timed routine scheduler (C++20 coroutines) and behaviour-hosted routines.

#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/routines/Routine.h"

// Per-frame work, and which way to run it:
//  - Behaviour hooks (OnFrame, OnPhysicsStep, AfterFrame): work that belongs to one scene
//    object and runs every frame it is active; it ends with the object.
//  - Scheduler routines (Scheduler::Start with a Routine, or StartRoutine for one hosted by a
//    behaviour): sequences over time that read as their description ("wait 0.7 s, then hide").
//  - Tickers (Scheduler::Start with a step returning bool, or an every-tick action): cheap
//    every-tick work with a handle to stop it, without a coroutine frame.
//  - Gameplay code schedules delays and repeats through the game's timed action service,
//    UpdateService, which runs on these routines and tickers and owns their handles and tag.

namespace engine {

class Behaviour;

// The timed routine scheduler. Routines run on the main thread inside the
// app's processing of their segment; each started routine takes its first step
// inside the start call, up to its first wait. Stop, pause and resume of an
// empty or ended handle do nothing; a routine may stop itself.
class Scheduler {
public:
    static constexpr const char* kServiceName = "scheduler";

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& Current();
    static bool HasCurrent();

    // Every form of work starts here; tags, handles, stop, pause and resume work alike.
    RoutineHandle Start(Routine routine, Segment segment = Segment::Update, std::string tag = {});
    // A ticker without a coroutine frame: step is called once per tick of the segment from
    // the next tick on, and the routine ends when it returns false. The cheap form of "every
    // frame until done".
    template <typename Step,
              typename = std::enable_if_t<std::is_same_v<std::invoke_result_t<Step&>, bool>>>
    RoutineHandle Start(Step step, Segment segment = Segment::Update, std::string tag = {}) {
        return StartTicker(std::function<bool()>(std::move(step)), segment, std::move(tag));
    }
    // A ticker for an action that runs every tick until it is stopped; the action is called
    // directly, with no wrapper around it (the hot path of per-frame work).
    RoutineHandle Start(Callback<void()> action, Segment segment = Segment::Update,
                        std::string tag = {});
    // A routine hosted by a behaviour: it stops when the host is destroyed or
    // disabled and is never resumed after that. Refused on an inactive host.
    RoutineHandle StartHosted(Behaviour& host, Routine routine);

    void Stop(RoutineHandle handle);
    void Pause(RoutineHandle handle);
    void Resume(RoutineHandle handle);
    void StopTag(const std::string& tag);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    bool IsPaused(RoutineHandle handle) const;
    int RunningCount() const;

    // Driven by the app's frame loop.
    void Tick(Segment segment);
    void TickEndOfFrame();

private:
    friend void SetWait(RoutineEntry*, WaitKind, double, std::function<bool()>*);

    RoutineHandle StartTicker(std::function<bool()> step, Segment segment, std::string tag);
    RoutineEntry* Find(RoutineHandle handle) const;
    void Step(RoutineEntry& entry);
    std::int64_t TickCount(Segment segment) const;
    bool Due(RoutineEntry& entry, Segment segment, std::int64_t frame) const;
    bool HostGone(const RoutineEntry& entry) const;
    void Finish(RoutineEntry& entry);
    void Compact();

    std::unique_ptr<RoutineEntry> NewEntry(Segment segment, std::string tag);
    RoutineHandle Launch(std::unique_ptr<RoutineEntry> entry, Routine routine);
    RoutineHandle AddTicker(std::unique_ptr<RoutineEntry> entry);
    void TickTickers(Segment segment, std::int64_t tick);
    static void CompactList(std::vector<std::unique_ptr<RoutineEntry>>& list);

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    // Tickers by segment, in start order; started during a pass, they wait in pending_.
    std::vector<std::unique_ptr<RoutineEntry>> tickers_[3];
    std::vector<std::unique_ptr<RoutineEntry>> pendingTickers_;
    std::unordered_map<std::uint64_t, RoutineEntry*> byId_;
    std::uint64_t nextId_ = 1;
    std::int64_t physicsSteps_ = 0;
    std::int64_t afterFrames_ = 0;
    std::int64_t endOfFrames_ = 0;
    int ticking_ = 0;
    // Set when a routine finishes; Compact has nothing to do while it is clear.
    bool needsCompact_ = false;
};

// Hosted routines for behaviours: StartRoutine(*this, FadeOut());
RoutineHandle StartRoutine(Behaviour& host, Routine routine);
// Stops the routine (if still running) and empties the handle.
void StopRoutine(RoutineHandle& handle);

}  // namespace engine
