/*
 * Checks callbacks scheduled by frames, by seconds, as repetitions, until a predicate fails or in
 * a given part of the frame, along with cancelling, pausing and clearing them. The tests step the
 * app at 60 frames a second and compare the frame numbers of the runs, the records kept by the
 * service's tools and the scheduler's count of running routines. Records and routines are
 * separate: a record can outlast its routine until the action is cancelled. The closing tests
 * cover teardown and scene reloads, where the service may go before its users.
 */
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/timing/UpdateService.h"
#include "core/timing/UpdateServiceDontDestroy.h"
#include "engine/app/App.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/routines/Scheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Time.h"
#include "tests/support/base/QuietLog.h"

namespace {

using Action = UpdateService::Action;
using engine::Bind;

// Counts its runs and remembers the frame of each. Every test hands the service a
// freshly made member callback each time, as gameplay code does.
struct Counter {
    int hits = 0;
    std::vector<std::int64_t> frames;
    // Keep serves as a predicate that holds until this many runs are done; 0 makes it fail at the
    // first check.
    int keepFor = 0;

    void Hit() {
        ++hits;
        frames.push_back(engine::Time::FrameCount());
    }
    bool Keep() { return hits < keepFor; }

    // Two calls give equal callbacks, as the object and the method are the same. Cancelling,
    // pausing and the record counts rely on that equality to find a routine.
    Action Cb() { return Bind(this, &Counter::Hit); }
};

class UpdateServiceTest : public ::testing::Test {
protected:
    // Must stay the first member, because the two references below are initialised from its world.
    engine::App app;
    engine::SceneObject& serviceObject = app.GetWorld().CreateObject("Services");
    UpdateService& service = serviceObject.AddBehaviour<UpdateService>();

    // Counts the routines recorded under this action, including ones that have already stopped.
    int Records(const Action& action) const {
        return service.Tools().AllCurrentCoroutines().GetValueCount(action);
    }
    int Keys() const { return service.Tools().AllCurrentCoroutines().GetKeysCount(); }
    // Counts what the scheduler really runs, whoever started it, so it can be 0 while records
    // remain.
    int Running() { return app.GetScheduler().RunningCount(); }
};

TEST_F(UpdateServiceTest, InstanceIsTheCreatedService) {
    EXPECT_EQ(UpdateService::Instance.Get(), &service);
}

// The frames asked for and the frame in which the action must run, which is one later: 0 runs at
// frame 1 and 5 at frame 6.
struct FramesCase {
    int frames;
    std::int64_t runsAtFrame;
};

class ExecuteAfterFramesTest : public UpdateServiceTest,
                               public ::testing::WithParamInterface<FramesCase> {};

TEST_P(ExecuteAfterFramesTest, RunsOnceAfterFramesPlusOneFrameWaitsAndLeavesNoRecord) {
    Counter counter;
    service.ExecuteActionAfterFrames(GetParam().frames, counter.Cb());
    // A one-shot is recorded while it waits and takes its record away after it has run, so the key
    // count is back to 0 at the end.
    EXPECT_EQ(Keys(), 1);
    for (std::int64_t frame = 1; frame < GetParam().runsAtFrame; ++frame) {
        app.Step(1);
        EXPECT_EQ(counter.hits, 0) << "frame " << frame;
    }
    app.Step(1);
    EXPECT_EQ(counter.hits, 1);
    app.Step(10);
    EXPECT_EQ(counter.hits, 1);
    EXPECT_EQ(Keys(), 0);
    EXPECT_EQ(Running(), 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, ExecuteAfterFramesTest,
                         ::testing::Values(FramesCase{0, 1}, FramesCase{1, 2}, FramesCase{2, 3},
                                           FramesCase{5, 6}));

TEST_F(UpdateServiceTest, AfterSecondsRunsOnceAndTheCallersCallbackCannotCancelIt) {
    Counter counter;
    service.ExecuteActionAfterSeconds(1.0f, counter.Cb());
    // The callback that was passed in gives no hold on a one-shot: neither call may act on it, and
    // it still runs at 1.0 s, frame 60.
    service.CancelAction(counter.Cb());
    service.PauseAction(counter.Cb());

    app.Step(59);
    EXPECT_EQ(counter.hits, 0);
    app.Step(1);
    EXPECT_EQ(counter.frames, (std::vector<std::int64_t>{60}));
    app.Step(120);
    EXPECT_EQ(counter.hits, 1);
    EXPECT_EQ(Keys(), 0);
    EXPECT_EQ(Running(), 0);
}

TEST_F(UpdateServiceTest, EveryFrameActionAddedTwiceIsCancelledOneRoutineAtATime) {
    Counter counter;
    // Adding the same action twice starts two routines, both recorded under one key. Frame 1 gives
    // 2 hits, and after one cancel three frames add one each, which makes 5.
    service.AddActionToUpdate(counter.Cb());
    service.AddActionToUpdate(counter.Cb());
    EXPECT_EQ(Records(counter.Cb()), 2);

    app.Step(1);  // first run at the tick after the start
    EXPECT_EQ(counter.hits, 2);

    service.CancelAction(counter.Cb());
    app.Step(3);
    EXPECT_EQ(counter.hits, 5);

    service.CancelAction(counter.Cb());
    app.Step(3);
    EXPECT_EQ(counter.hits, 5);
    EXPECT_EQ(Records(counter.Cb()), 0);

    // No record is left by now, so this cancel must do nothing.
    service.CancelAction(counter.Cb());
    EXPECT_EQ(Running(), 0);
}

TEST_F(UpdateServiceTest, CancelStopsTheOldestRepetitionOnly) {
    Counter counter;
    service.RepeatActionAfter(1.0f, counter.Cb());
    service.RepeatActionAfter(2.0f, counter.Cb());
    // The 1 s repetition is the older and goes. Had the younger one been cancelled, the runs would
    // be at 60, 120, 180 and 240.
    service.CancelAction(counter.Cb());

    app.Step(240);
    EXPECT_EQ(counter.frames, (std::vector<std::int64_t>{120, 240}));
}

TEST_F(UpdateServiceTest, RepetitionRunsEveryIntervalFromTheStart) {
    Counter counter;
    app.Step(10);
    // The interval counts from this call at frame 10, not from the start of the app: 0.5 s is 30
    // frames, so the runs fall on 40, 70 and 100.
    service.RepeatActionAfter(0.5f, counter.Cb());
    app.Step(95);
    EXPECT_EQ(counter.frames, (std::vector<std::int64_t>{40, 70, 100}));
}

TEST_F(UpdateServiceTest, RepeatUntilStopsWhenThePredicateFailsAndKeepsItsRecord) {
    Counter never;
    // The predicate is asked before each run, so this action never runs at all. The other may run
    // at 0, 1 and 2 hits and stops at 3.
    service.RepeatActionUntil(Bind(&never, &Counter::Keep), never.Cb());
    Counter three;
    three.keepFor = 3;
    service.RepeatActionUntil(Bind(&three, &Counter::Keep), three.Cb());

    app.Step(10);
    EXPECT_EQ(never.hits, 0);
    EXPECT_EQ(three.frames, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(Records(never.Cb()), 1);
    EXPECT_EQ(Records(three.Cb()), 1);
    EXPECT_EQ(Running(), 0);

    // The routine has already ended by itself; cancelling is still what removes its record.
    service.CancelAction(never.Cb());
    EXPECT_EQ(Records(never.Cb()), 0);
}

TEST_F(UpdateServiceTest, PauseAndResumeContinueWhereTheRoutineStopped) {
    Counter counter;
    service.ResumeAction(counter.Cb());  // no record: nothing
    service.AddActionToUpdate(counter.Cb());
    service.ResumeAction(counter.Cb());  // nothing paused: nothing changes
    app.Step(3);
    EXPECT_EQ(counter.hits, 3);

    service.PauseAction(counter.Cb());
    // Frames missed during a pause are not made up: two frames after the resume take the count
    // from 3 to 5.
    app.Step(5);
    EXPECT_EQ(counter.hits, 3);
    EXPECT_EQ(service.Tools().PausedCoroutines().size(), 1u);

    service.ResumeAction(counter.Cb());
    app.Step(2);
    EXPECT_EQ(counter.hits, 5);
    EXPECT_TRUE(service.Tools().PausedCoroutines().empty());
}

TEST_F(UpdateServiceTest, PauseActsOnTheOldestRoutineOnly) {
    Counter counter;
    service.AddActionToUpdate(counter.Cb());
    service.AddActionToUpdate(counter.Cb());
    service.PauseAction(counter.Cb());
    // This pauses the same oldest routine again instead of moving on to the younger one. The
    // single resume below therefore sets it going, and the next frame gives two hits.
    service.PauseAction(counter.Cb());
    app.Step(2);
    EXPECT_EQ(counter.hits, 2);  // the younger routine still runs

    service.ResumeAction(counter.Cb());
    app.Step(1);
    EXPECT_EQ(counter.hits, 4);
}

TEST_F(UpdateServiceTest, PausedWaitForSecondsCompletesAfterResume) {
    Counter counter;
    service.RepeatActionAfter(1.0f, counter.Cb());
    app.Step(30);
    service.PauseAction(counter.Cb());
    // Time runs on during the pause, so the wait that was due at frame 60 is over by frame 90. The
    // action then runs in the first frame after the resume, not 30 frames later.
    app.Step(60);
    EXPECT_EQ(counter.hits, 0);
    service.ResumeAction(counter.Cb());
    app.Step(1);
    EXPECT_EQ(counter.hits, 1);
}

TEST_F(UpdateServiceTest, ClearAllActionsStopsEveryTaggedRoutineButKeepsTheRecords) {
    // Another service's routines share the tag and stop as well.
    auto& other = app.GetWorld().CreateObject("Other").AddBehaviour<UpdateServiceDontDestroy>();
    Counter every;
    Counter repeat;
    Counter once;
    Counter foreign;
    service.AddActionToUpdate(every.Cb());
    service.AddActionToLateUpdate(every.Cb());
    service.RepeatActionAfter(0.1f, repeat.Cb());
    service.ExecuteActionAfterFrames(3, once.Cb());
    other.AddActionToUpdate(foreign.Cb());
    // A routine outside the service keeps running.
    int untagged = 0;
    // The counter is passed as an argument, not captured. A coroutine keeps its parameters in its
    // own frame, while captures would belong to the temporary lambda, which is gone once this
    // statement ends.
    app.GetScheduler().Start([](int* n) -> engine::Routine {
        for (;;) {
            co_await engine::NextTick();
            ++*n;
        }
    }(&untagged));

    // One frame runs the two routines of the first action and the foreign one. The repetition is
    // due after 6 frames and the one-shot at frame 4, so the clear stops both before their first
    // run.
    app.Step(1);
    service.ClearAllActions();
    app.Step(30);

    EXPECT_EQ(every.hits, 2);
    EXPECT_EQ(repeat.hits, 0);
    EXPECT_EQ(once.hits, 0);
    EXPECT_EQ(foreign.hits, 1);
    EXPECT_EQ(untagged, 31);
    EXPECT_EQ(Records(every.Cb()), 2);
    EXPECT_EQ(Records(repeat.Cb()), 1);
    EXPECT_EQ(other.Tools().AllCurrentCoroutines().GetValueCount(foreign.Cb()), 1);

    // Cancelling an action whose routine was already stopped still removes one record, the same
    // single step as for a running one.
    service.CancelAction(every.Cb());
    EXPECT_EQ(Records(every.Cb()), 1);
}

TEST_F(UpdateServiceTest, SegmentsRunInFrameOrder) {
    struct Probe : engine::Behaviour {
        std::vector<std::string>* journal = nullptr;
        void OnFrame() override { journal->push_back("frame"); }
        void AfterFrame() override { journal->push_back("after"); }
    };
    std::vector<std::string> journal;
    app.GetWorld().CreateObject("Probe").AddBehaviour<Probe>().journal = &journal;
    // Added before the update action and yet run after it: the segment decides the order, not the
    // order of adding.
    service.AddActionToLateUpdate([&journal] { journal.push_back("late"); });
    service.AddActionToUpdate([&journal] { journal.push_back("update"); });

    app.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"frame", "update", "after", "late", "frame",
                                                 "update", "after", "late"}));
}

// An action handed to the late update by a frame step first runs after that same frame.
TEST_F(UpdateServiceTest, ALateActionAddedFromAFrameStepFirstRunsThatFrame) {
    struct Scheduling : engine::Behaviour {
        UpdateService* service = nullptr;
        Counter* late = nullptr;
        void OnFrame() override {
            // Scheduling in a single frame starts just one routine, so frames 3 and 4 show one run
            // each.
            if (engine::Time::FrameCount() == 3) {
                service->AddActionToLateUpdate(late->Cb());
            }
        }
    };
    Counter late;
    auto& scheduling = app.GetWorld().CreateObject("Scheduling").AddBehaviour<Scheduling>();
    scheduling.service = &service;
    scheduling.late = &late;
    app.Step(4);
    EXPECT_EQ(late.frames, (std::vector<std::int64_t>{3, 4}));
}

// The action may tear the service's tools down (a scene torn down at once); its one-shot's
// removal step must not look back into them.
TEST_F(UpdateServiceTest, AOneShotMayDestroyTheToolsThatRanIt) {
    auto tools = std::make_unique<UpdateServiceTools>();
    int hits = 0;
    tools->ExecuteActionAfterFrames(0, [&] {
        ++hits;
        tools.reset();
    });
    // Due in the same frame as the first but started after it, so it runs when the tools are
    // already gone.
    tools->ExecuteActionAfterFrames(0, [&] { ++hits; });
    app.Step(3);
    EXPECT_EQ(hits, 2) << "work already started runs on without them";
    EXPECT_EQ(Running(), 0);
}

TEST_F(UpdateServiceTest, FixedUpdateRunsOncePerPhysicsStep) {
    Counter counter;
    service.AddActionToFixedUpdate(counter.Cb());
    app.Step(60);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(counter.hits, 50);
}

TEST_F(UpdateServiceTest, CallbackMayCancelItsOwnSchedule) {
    struct SelfCancelling {
        int hits = 0;
        void Step() {
            if (++hits == 3) {
                // The routine being cancelled is the one now calling this method. The third run
                // must finish normally, and the seven frames left must add nothing.
                UpdateService::Instance->CancelAction(Bind(this, &SelfCancelling::Step));
            }
        }
    } self;
    service.AddActionToUpdate(Bind(&self, &SelfCancelling::Step));
    app.Step(10);
    EXPECT_EQ(self.hits, 3);
    EXPECT_EQ(Running(), 0);
}

TEST_F(UpdateServiceTest, OneShotMayScheduleAndClearFromInsideItself) {
    Counter counter;
    service.ExecuteActionAfterFrames(0, [&] {
        service.ExecuteActionAfterFrames(0, counter.Cb());
        service.ClearAllActions();  // stops the new one and the running one
    });
    // Due at frame 2, so the clear made during frame 1 stops this one as well.
    service.ExecuteActionAfterFrames(1, counter.Cb());
    app.Step(5);
    EXPECT_EQ(counter.hits, 0);
    EXPECT_EQ(Running(), 0);
}

TEST_F(UpdateServiceTest, BadDelaysFallBackToTheShortestWait) {
    const QuietLog quiet;
    Counter frames;
    Counter seconds;
    // A negative count and a NaN both fall back to the shortest wait, so the two actions run in
    // the first frame, and the log names the call that was given the bad value.
    service.ExecuteActionAfterFrames(-4, frames.Cb());
    service.ExecuteActionAfterSeconds(std::nanf(""), seconds.Cb());
    app.Step(1);
    EXPECT_EQ(frames.hits, 1);
    EXPECT_EQ(seconds.hits, 1);
    EXPECT_TRUE(engine::Log::Contains("ExecuteActionAfterFrames"));
    EXPECT_TRUE(engine::Log::Contains("ExecuteActionAfterSeconds"));
}

// Schedules on its first frame and cancels when disabled, skipping the cancel when
// the service is already gone (objects torn down after the service at scene end).
class Follower : public engine::Behaviour {
public:
    int steps = 0;
    bool cancelled = false;
    bool skipped = false;

    void OnFirstFrame() override {
        UpdateService::Instance->AddActionToUpdate(Bind(this, &Follower::Follow));
    }
    void OnDisable() override {
        if (UpdateService::Instance) {
            UpdateService::Instance->CancelAction(Bind(this, &Follower::Follow));
            cancelled = true;
        } else {
            skipped = true;
        }
    }
    void Follow() { ++steps; }
};

TEST_F(UpdateServiceTest, DestroyingTheServiceStopsEverythingAndLeavesInstanceGone) {
    Counter counter;
    service.AddActionToUpdate(counter.Cb());
    service.RepeatActionAfter(0.1f, counter.Cb());
    service.ExecuteActionAfterSeconds(0.5f, counter.Cb());
    app.Step(1);
    // Just the every-frame action has run: the repetition needs 6 frames and the one-shot 30.
    ASSERT_EQ(counter.hits, 1);

    app.GetWorld().Destroy(serviceObject);
    app.Step(1);  // the destruction happens at the end of this frame
    // Actions may still run in the frame that ends with the destruction, so the count is taken
    // after it.
    const int atDestruction = counter.hits;
    app.Step(60);
    EXPECT_EQ(counter.hits, atDestruction);
    EXPECT_FALSE(UpdateService::Instance);
    EXPECT_EQ(Running(), 0);
}

TEST_F(UpdateServiceTest, BehavioursTornDownAfterTheServiceSkipTheirCancel) {
    // Built after the service, so shutdown tears it down after the service.
    Follower& follower = app.GetWorld().CreateObject("Pet").AddBehaviour<Follower>();
    app.Step(3);
    // The action is added in frame 1 and first runs in frame 2, so three frames give two steps.
    EXPECT_EQ(follower.steps, 2);

    bool skipped = false;
    // Copies the flag out during the teardown, because the follower cannot be read once DestroyAll
    // has returned. It is made after the follower, so the follower's OnDisable has run by then.
    struct Watch : engine::Behaviour {
        Follower* follower = nullptr;
        bool* skipped = nullptr;
        void OnDestroyed() override { *skipped = follower->skipped; }
    };
    auto& watch = app.GetWorld().CreateObject("Watch").AddBehaviour<Watch>();
    watch.follower = &follower;
    watch.skipped = &skipped;
    app.GetWorld().DestroyAll();
    EXPECT_TRUE(skipped);
}

// A scene whose service is rebuilt with it: loading the scene again tears the old
// service down before the new scene schedules on creation, so only the new scene's
// work runs.
class LateUser : public engine::Behaviour {
public:
    // Static because the instances belong to scenes that come and go. It sums the runs of them
    // all, so work left over from an old scene would raise the count.
    static inline int runs = 0;
    void OnCreate() override {
        UpdateService::Instance->AddActionToLateUpdate(Bind(this, &LateUser::Run));
    }
    void Run() { ++runs; }
};

TEST(UpdateServiceSceneTest, ReloadingTheSceneKeepsOnlyTheNewScenesWork) {
    engine::App app;
    engine::World& world = app.GetWorld();
    world.RegisterScene("Level", [](engine::World& w) {
        // The service has to be created before the user, whose OnCreate already calls it through
        // Instance.
        w.CreateObject("Services").AddBehaviour<UpdateService>();
        w.CreateObject("User").AddBehaviour<LateUser>();
    });
    // This kind of service has an Instance of its own, which must not count as the scene's service
    // and must survive the loads below.
    world.CreateObject("Boot").AddBehaviour<UpdateServiceDontDestroy>();
    EXPECT_TRUE(UpdateServiceDontDestroy::Instance);
    EXPECT_FALSE(UpdateService::Instance);
    world.LoadSceneNow("Level");
    // A weak reference to the first scene's service: it turns false once the reload has destroyed
    // that object, while Instance already points to the new one.
    const engine::ObjectRef<UpdateService> first = UpdateService::Instance;

    LateUser::runs = 0;
    app.Step(2);
    EXPECT_EQ(LateUser::runs, 2);

    world.LoadScene("Level");
    app.Step(1);  // the load happens at the end of this frame
    EXPECT_FALSE(first);
    EXPECT_TRUE(UpdateService::Instance);
    ASSERT_TRUE(UpdateServiceDontDestroy::Instance);
    LateUser::runs = 0;
    app.Step(3);
    // Three frames give three runs; a routine kept from the old scene would have added three more.
    EXPECT_EQ(LateUser::runs, 3);
}

}  // namespace
