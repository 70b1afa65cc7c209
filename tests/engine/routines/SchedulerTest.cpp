/*
 * Checks when routines run and what ends them, using app steps as the clock. A coroutine runs up
 * to its first wait inside Start, so counters begin at 1 there, while a plain callable waits for a
 * later tick. Handles, tags and host objects are three ways to stop the same routines, and a
 * handle remains usable after its routine has ended. Most expected numbers are the first step plus
 * one for each tick.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/routines/Scheduler.h"

namespace {

using engine::App;
using engine::Routine;
using engine::RoutineHandle;
using engine::Scheduler;
using engine::Segment;

// Runs until stopped. The coroutine keeps a reference to the counter, so the counter must outlive
// the routine's last step.
Routine CountFrames(int& counter) {
    for (;;) {
        counter++;
        co_await engine::NextTick();
    }
}

Routine AfterSeconds(double seconds, int& done) {
    co_await engine::WaitSeconds(seconds);
    done++;
}

class SchedulerTest : public ::testing::Test {
protected:
    App app;
    // Declared after app because it is initialised from it.
    Scheduler& scheduler = app.GetScheduler();
};

TEST_F(SchedulerTest, FirstStepRunsInsideStartAndThenOncePerTick) {
    int counter = 0;
    const RoutineHandle h = scheduler.Start(CountFrames(counter));
    EXPECT_EQ(counter, 1);
    app.Step(3);
    // One step inside Start plus three ticks.
    EXPECT_EQ(counter, 4);
    scheduler.Stop(h);
    app.Step(2);
    EXPECT_EQ(counter, 4);
    EXPECT_FALSE(scheduler.IsRunning(h));
    scheduler.Stop(h);  // ended handle: nothing
    scheduler.Stop({});
}

TEST_F(SchedulerTest, SecondsWaitsAreAccurateToTheFrame) {
    int done = 0;
    scheduler.Start(AfterSeconds(0.5, done));
    // 29 frames are about 0.483 s, just short of the wait.
    app.Step(29);
    EXPECT_EQ(done, 0);
    app.Step(1);  // 30 frames of 1/60 s
    EXPECT_EQ(done, 1);
}

TEST_F(SchedulerTest, ZeroSecondWaitCompletesInALaterFrame) {
    int done = 0;
    scheduler.Start(AfterSeconds(0.0, done));
    EXPECT_EQ(done, 0);
    app.Step(1);
    EXPECT_EQ(done, 1);
}

TEST_F(SchedulerTest, PauseHoldsAndResumeContinuesWhereItStopped) {
    int counter = 0;
    const RoutineHandle h = scheduler.Start(CountFrames(counter));
    scheduler.Pause(h);
    app.Step(5);
    EXPECT_EQ(counter, 1);
    scheduler.Resume(h);
    app.Step(2);
    // The five paused frames are not made up for: 1 + 2 = 3.
    EXPECT_EQ(counter, 3);
}

TEST_F(SchedulerTest, StopByTagSpansEveryStarterAndLeavesOthers) {
    int tagged = 0;
    int other = 0;
    scheduler.Start(CountFrames(tagged), Segment::Update, "T");
    scheduler.Start(CountFrames(tagged), Segment::AfterFrame, "T");
    scheduler.Start(CountFrames(other), Segment::Update, "U");
    app.Step(1);
    // Two routines share this counter, each with one step inside Start and one tick. The other
    // counter ends at 1 + 1 + 3 = 5.
    EXPECT_EQ(tagged, 4);
    scheduler.StopTag("T");
    app.Step(3);
    EXPECT_EQ(tagged, 4);
    EXPECT_EQ(other, 5);
}

TEST_F(SchedulerTest, HandlesAreNeverReused) {
    int done = 0;
    const RoutineHandle first = scheduler.Start(AfterSeconds(0.0, done));
    app.Step(1);
    const RoutineHandle second = scheduler.Start(AfterSeconds(10.0, done));
    EXPECT_NE(first, second);
    // The old handle must not reach the routine started after it ended.
    scheduler.Stop(first);
    EXPECT_TRUE(scheduler.IsRunning(second));
}

TEST_F(SchedulerTest, PhysicsRoutinesTickOncePerStep) {
    int steps = 0;
    scheduler.Start(CountFrames(steps), Segment::PhysicsStep);
    app.Step(60);  // one second: fifty 0.02 s steps
    EXPECT_EQ(steps, 1 + 50);
}

// A routine whose step stops the very routine running it.
TEST_F(SchedulerTest, ARoutineCanStopItself) {
    RoutineHandle self;
    int after = 0;
    // Kept in a named local because a coroutine lambda reads its captures through the closure
    // object, which must still exist when the routine resumes.
    auto selfStopping = [&]() -> Routine {
        // The first part runs inside Start, before its result is assigned to self. Waiting one
        // tick ensures the handle is set when Stop uses it.
        co_await engine::NextTick();
        scheduler.Stop(self);
        // Stopping does not cut off the step in progress, so this line still runs; the routine is
        // just not resumed after its next wait.
        after++;
        co_await engine::NextTick();
        after++;
    };
    self = scheduler.Start(selfStopping());
    app.Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(scheduler.IsRunning(self));
}

class Host : public engine::Behaviour {};

TEST_F(SchedulerTest, HostedRoutinesStopWithTheirHost) {
    engine::World& world = app.GetWorld();
    Host& host = world.CreateObject("host").AddBehaviour<Host>();
    int counter = 0;
    const RoutineHandle h = engine::StartRoutine(host, CountFrames(counter));
    app.Step(1);
    EXPECT_EQ(counter, 2);
    host.Object().SetActive(false);
    host.Object().SetActive(true);
    app.Step(2);
    EXPECT_EQ(counter, 2) << "deactivation ends hosted routines for good";
    EXPECT_FALSE(scheduler.IsRunning(h));

    const RoutineHandle again = engine::StartRoutine(host, CountFrames(counter));
    world.Destroy(host.Object());
    app.Step(2);
    // Start takes the counter to 3 and the first frame to 4. The host is gone by the second frame,
    // so nothing is added there.
    EXPECT_EQ(counter, 4) << "the host lives to the end of the frame";
    EXPECT_FALSE(scheduler.IsRunning(again));
}

TEST_F(SchedulerTest, EndOfFrameWaitsRunAfterTheFramesOtherWork) {
    std::vector<std::string> order;
    auto late = [&]() -> Routine {
        for (;;) {
            co_await engine::WaitEndOfFrame();
            order.push_back("end");
        }
    };
    auto update = [&]() -> Routine {
        for (;;) {
            co_await engine::NextTick();
            order.push_back("update");
        }
    };
    // Started first on purpose: the expected order shows that the end-of-frame wait, not the start
    // order, puts it last.
    scheduler.Start(late());
    scheduler.Start(update());
    app.Step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "end", "update", "end"}));
}

}  // namespace

namespace {

TEST_F(SchedulerTest, TickersStepFromTheNextTickUntilTheyReturnFalse) {
    int steps = 0;
    int spawnedSteps = 0;
    engine::RoutineHandle spawned;
    const RoutineHandle h = scheduler.Start([&] {
        steps++;
        if (steps == 1) {
            // Started during a pass: waits for a later tick.
            spawned = scheduler.Start([&] {
                spawnedSteps++;
                return true;
            });
        }
        // Returning false on the third step ends the ticker, so the fourth and fifth frames add
        // nothing.
        return steps < 3;
    });
    EXPECT_EQ(steps, 0);
    app.Step(1);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(spawnedSteps, 0);
    // Paused before its first step, so the next four frames must leave its count at 0.
    scheduler.Pause(spawned);
    app.Step(4);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(scheduler.IsRunning(h));
    EXPECT_EQ(spawnedSteps, 0);
    scheduler.Resume(spawned);
    app.Step(1);
    EXPECT_EQ(spawnedSteps, 1);
    scheduler.StopTag("");
    app.Step(1);
    EXPECT_EQ(spawnedSteps, 1);
}

}  // namespace
