/*
 * Runs coroutines and per-tick callbacks in the segments of a frame. Launch steps a coroutine at
 * once up to its first wait; SetWait then notes in its entry what it waits for and the current
 * counters, and a later Tick or TickEndOfFrame resumes it once those have moved on. Finish ends an
 * entry, but Compact erases it only when no pass is running, so the indices and references a pass
 * holds stay valid. Tickers skip the first step and live in one list per segment.
 */
#include "engine/routines/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Time.h"

namespace engine {

// What a tick reads comes first, so that a pass over many tickers touches little memory.
struct RoutineEntry {
    bool paused = false;
    // True while the entry's own code is on the stack. Finish then only marks the entry, because a
    // coroutine must not be destroyed while it executes.
    bool running = false;
    bool finished = false;
    Segment segment = Segment::Update;
    std::int64_t sinceFrame = 0;
    // The count of the segment's own ticks when the wait began (physics steps, after-frame
    // passes; the frame for the update segment).
    std::int64_t sinceTick = 0;
    // Set for tickers: the action of an every-tick ticker, or the step run once per
    // tick instead of a coroutine.
    Callback<void()> everyTick;
    // A ticker has either this or everyTick set, not both; returning false from this one ends it.
    std::function<bool()> ticker;
    std::uint64_t id = 0;
    Routine::Handle coroutine;
    // The wait the routine is suspended on, and when it began.
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;
    std::function<bool()> until;
    std::int64_t sinceEndOfFrame = 0;
    // Hosted routines: the host's liveness and the disable count at start.
    Behaviour* host = nullptr;
    // Null when there is no host. HostGone reads it before it touches the host pointer, which may
    // dangle once the host has died.
    std::shared_ptr<LifeToken> hostLife;
    std::uint32_t hostDisableCount = 0;
    std::string tag;
};

namespace {

// Frame times are float sums; a wait due within this margin is taken.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

// Rethrows the current exception only to learn its type for the log. The coroutine then reaches
// its final suspend point, so Step sees it as done and finishes it like one that returned.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}

void SetWait(RoutineEntry* entry, WaitKind kind, double seconds, std::function<bool()>* until) {
    if (entry == nullptr) {
        return;
    }
    entry->wait = kind;
    if (kind == WaitKind::Seconds) {
        entry->resumeAt = Time::Now() + seconds;
    }
    if (until != nullptr) {
        entry->until = std::move(*until);
    } else if (entry->until) {
        // Drops the condition of an earlier Until wait, along with whatever it captured.
        entry->until = nullptr;
    }
    // Due compares these counts with a strict greater-than, so a wait begun during a pass cannot
    // complete in that same pass.
    entry->sinceFrame = Time::FrameCount();
    const Scheduler* scheduler = Service<Scheduler>::Find();
    entry->sinceTick = scheduler ? scheduler->TickCount(entry->segment) : 0;
    entry->sinceEndOfFrame = scheduler ? scheduler->endOfFrames_ : 0;
}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    StopAll();
    Compact();
}

Scheduler& Scheduler::Current() {
    return Service<Scheduler>::Current();
}

bool Scheduler::HasCurrent() {
    return Service<Scheduler>::Find() != nullptr;
}

std::unique_ptr<RoutineEntry> Scheduler::NewEntry(Segment segment, std::string tag) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->segment = segment;
    entry->tag = std::move(tag);
    return entry;
}

RoutineHandle Scheduler::Start(Routine routine, Segment segment, std::string tag) {
    if (!routine) {
        return {};
    }
    return Launch(NewEntry(segment, std::move(tag)), std::move(routine));
}

RoutineHandle Scheduler::StartHosted(Behaviour& host, Routine routine) {
    // The refused routine is destroyed with the parameter, without having run any of its body.
    if (!host.IsActiveAndEnabled()) {
        Log::Warning("a routine was not started: its host behaviour is not active");
        return {};
    }
    if (!routine) {
        return {};
    }
    auto entry = NewEntry(Segment::Update, {});
    entry->host = &host;
    entry->hostLife = host.Life();
    entry->hostDisableCount = host.DisableCount();
    return Launch(std::move(entry), std::move(routine));
}

RoutineHandle Scheduler::Launch(std::unique_ptr<RoutineEntry> entry, Routine routine) {
    entry->coroutine = routine.Release();
    // Must be set before the first step, because the body's first co_await passes this pointer to
    // SetWait.
    entry->coroutine.promise().entry = entry.get();
    RoutineEntry& ref = *entry;
    // The entry is registered before it runs, since the body may start or stop routines. Growing
    // the list moves only the owning pointers, so ref stays valid. If the body ends in this first
    // step, the returned handle already names a finished routine.
    byId_[ref.id] = &ref;
    entries_.push_back(std::move(entry));
    const RoutineHandle handle{ref.id};
    Step(ref);
    return handle;
}

RoutineHandle Scheduler::StartTicker(std::function<bool()> step, Segment segment, std::string tag) {
    if (!step) {
        return {};
    }
    auto entry = NewEntry(segment, std::move(tag));
    entry->ticker = std::move(step);
    return AddTicker(std::move(entry));
}

RoutineHandle Scheduler::Start(Callback<void()> action, Segment segment, std::string tag) {
    if (!action) {
        return {};
    }
    auto entry = NewEntry(segment, std::move(tag));
    entry->everyTick = std::move(action);
    return AddTicker(std::move(entry));
}

// A ticker does not run when it is added: it notes the current count and first runs in a tick with
// a higher one. If a pass is under way it is parked until Compact moves it to its segment's list.
RoutineHandle Scheduler::AddTicker(std::unique_ptr<RoutineEntry> entry) {
    entry->sinceFrame = Time::FrameCount();
    entry->sinceTick = TickCount(entry->segment);
    byId_[entry->id] = entry.get();
    const RoutineHandle handle{entry->id};
    if (ticking_ > 0) {
        pendingTickers_.push_back(std::move(entry));
    } else {
        tickers_[static_cast<int>(entry->segment)].push_back(std::move(entry));
    }
    return handle;
}

void Scheduler::Step(RoutineEntry& entry) {
    // Cleared before resuming so that the old wait cannot apply again; the next co_await writes a
    // new one. While the body runs, Due therefore answers false for it.
    entry.wait = WaitKind::None;
    entry.running = true;
    entry.coroutine.resume();
    entry.running = false;
    if (entry.coroutine.done()) {
        entry.finished = true;
    }
    // Also true when the body stopped itself. The Finish call made from inside returned early, and
    // this one does the freeing.
    if (entry.finished) {
        Finish(entry);
    }
}

void Scheduler::Finish(RoutineEntry& entry) {
    // Set before the coroutine is destroyed: that runs the destructors of its locals, and one that
    // stops this same handle then finds nothing.
    entry.finished = true;
    needsCompact_ = true;
    if (entry.running) {
        return;  // a routine stopping itself: freed once its step returns
    }
    if (entry.coroutine) {
        entry.coroutine.destroy();
        entry.coroutine = {};
    }
    byId_.erase(entry.id);
    entry.until = nullptr;
    entry.ticker = nullptr;
    entry.everyTick = {};
}

RoutineEntry* Scheduler::Find(RoutineHandle handle) const {
    if (handle.IsEmpty()) {
        return nullptr;
    }
    const auto it = byId_.find(handle.id);
    // A routine that stopped itself stays in the map until its step returns, so the flag is
    // checked as well.
    return (it == byId_.end() || it->second->finished) ? nullptr : it->second;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (RoutineEntry* entry = Find(handle)) {
        Finish(*entry);
    }
}

void Scheduler::Pause(RoutineHandle handle) {
    if (RoutineEntry* entry = Find(handle)) {
        entry->paused = true;
    }
}

void Scheduler::Resume(RoutineHandle handle) {
    if (RoutineEntry* entry = Find(handle)) {
        entry->paused = false;
    }
}

void Scheduler::StopTag(const std::string& tag) {
    const auto stop = [&](std::vector<std::unique_ptr<RoutineEntry>>& list) {
        // Indexed, with the size read each time, because Finish can run destructors that start
        // routines and grow the list.
        for (std::size_t i = 0; i < list.size(); ++i) {
            RoutineEntry& entry = *list[i];
            if (!entry.finished && entry.tag == tag) {
                Finish(entry);
            }
        }
    };
    stop(entries_);
    for (auto& list : tickers_) {
        stop(list);
    }
    stop(pendingTickers_);
}

void Scheduler::StopAll() {
    const auto stop = [&](std::vector<std::unique_ptr<RoutineEntry>>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i]->finished) {
                Finish(*list[i]);
            }
        }
    };
    stop(entries_);
    for (auto& list : tickers_) {
        stop(list);
    }
    stop(pendingTickers_);
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return Find(handle) != nullptr;
}

bool Scheduler::IsPaused(RoutineHandle handle) const {
    const RoutineEntry* entry = Find(handle);
    return entry != nullptr && entry->paused;
}

int Scheduler::RunningCount() const {
    // Includes paused entries and tickers still parked for the end of a pass.
    return static_cast<int>(byId_.size());
}

bool Scheduler::HostGone(const RoutineEntry& entry) const {
    if (entry.hostLife == nullptr) {
        return false;
    }
    // A host that was disabled and enabled again also counts as gone: a count of 2 at the start
    // and 3 now ends the routine, even if the host is active.
    return !entry.hostLife->alive || entry.host->DisableCount() != entry.hostDisableCount;
}

std::int64_t Scheduler::TickCount(Segment segment) const {
    switch (segment) {
        case Segment::PhysicsStep:
            return physicsSteps_;
        case Segment::AfterFrame:
            // Passes, not frames: work started before this frame's pass (by a frame step)
            // is due in it.
            return afterFrames_;
        case Segment::Update:
            break;
    }
    return Time::FrameCount();
}

bool Scheduler::Due(RoutineEntry& entry, Segment segment, std::int64_t frame) const {
    const bool laterTick = TickCount(segment) > entry.sinceTick;
    switch (entry.wait) {
        case WaitKind::None:
        // Left to TickEndOfFrame, which resumes these whatever their segment.
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::Seconds:
            // Both tests matter. A wait of 0 seconds is due by time at once but still needs a
            // later tick, and the margin lets a wait until 2.0 complete at 1.999995.
            return laterTick && Time::Now() + kTimeEpsilon >= entry.resumeAt;
        case WaitKind::Frame:
            return frame > entry.sinceFrame;
        case WaitKind::Tick:
            return laterTick;
        case WaitKind::Until:
            // The frame test comes first, so the condition is not called in the frame the wait
            // began.
            return frame > entry.sinceFrame && (!entry.until || entry.until());
    }
    return false;
}

void Scheduler::Tick(Segment segment) {
    if (segment == Segment::PhysicsStep) {
        // Counted before the pass: a wait begun at count 4 is due when this makes it 5, while one
        // begun during the pass notes 5 and needs 6.
        physicsSteps_++;
    } else if (segment == Segment::AfterFrame) {
        afterFrames_++;
    }
    // A depth rather than a flag, so a tick nested in another does not compact the lists the outer
    // one is walking.
    ticking_++;
    // The frame does not change during a pass; read it once.
    const std::int64_t frame = Time::FrameCount();
    // Routines started during this pass wait for a later tick.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries_[i];
        if (entry.finished || entry.segment != segment) {
            continue;
        }
        // Checked before the pause flag, so a paused routine whose host is gone is ended too.
        if (HostGone(entry)) {
            Finish(entry);
            continue;
        }
        if (!entry.paused && Due(entry, segment, frame)) {
            Step(entry);
        }
    }
    TickTickers(segment, TickCount(segment));
    ticking_--;
    Compact();
}

void Scheduler::TickTickers(Segment segment, std::int64_t tick) {
    auto& list = tickers_[static_cast<int>(segment)];
    for (std::size_t i = 0, count = list.size(); i < count; ++i) {
        RoutineEntry& entry = *list[i];
        if (entry.finished || entry.paused) {
            continue;
        }
        if (tick <= entry.sinceTick) {
            continue;
        }
        // Noted before the call, so a ticker runs at most once per count; a second update pass in
        // the same frame skips it.
        entry.sinceTick = tick;
        entry.running = true;
        bool keepGoing = true;
        if (entry.ticker) {
            keepGoing = entry.ticker();
        } else {
            entry.everyTick();
        }
        entry.running = false;
        // A ticker that stopped itself was only marked while it ran; its callable is released
        // here, after it has returned.
        if (!keepGoing || entry.finished) {
            Finish(entry);
        }
    }
}

void Scheduler::TickEndOfFrame() {
    // Raised first, so a routine that waits for the end of the frame again during this pass is
    // left for the next one.
    endOfFrames_++;
    ticking_++;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries_[i];
        if (entry.finished || entry.wait != WaitKind::EndOfFrame) {
            continue;
        }
        if (HostGone(entry)) {
            Finish(entry);
            continue;
        }
        if (!entry.paused && endOfFrames_ > entry.sinceEndOfFrame) {
            Step(entry);
        }
    }
    ticking_--;
    Compact();
}

void Scheduler::Compact() {
    if (ticking_ > 0) {
        return;
    }
    // Done before the early return below, since tickers can be added when nothing has finished.
    for (auto& entry : pendingTickers_) {
        tickers_[static_cast<int>(entry->segment)].push_back(std::move(entry));
    }
    pendingTickers_.clear();
    // Nothing more to do unless a routine has finished since the last compaction.
    if (!needsCompact_) {
        return;
    }
    needsCompact_ = false;
    for (auto& entry : entries_) {
        // A coroutine handle does not own its frame, so erasing an entry that still holds one
        // would leak it.
        if (entry->finished && !entry->running && entry->coroutine) {
            Finish(*entry);
        }
    }
    CompactList(entries_);
    for (auto& list : tickers_) {
        CompactList(list);
    }
}

void Scheduler::CompactList(std::vector<std::unique_ptr<RoutineEntry>>& list) {
    // Keeps the order of the remaining entries, so they still run in the order they were added. A
    // finished entry that is still running stays until a later compaction.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const auto& e) { return e->finished && !e->running; }),
               list.end());
}

RoutineHandle StartRoutine(Behaviour& host, Routine routine) {
    return Scheduler::Current().StartHosted(host, std::move(routine));
}

void StopRoutine(RoutineHandle& handle) {
    Scheduler::Current().Stop(handle);
    // Emptied so that the caller's handle no longer names the stopped routine; stopping it again
    // does nothing.
    handle = {};
}

}  // namespace engine
