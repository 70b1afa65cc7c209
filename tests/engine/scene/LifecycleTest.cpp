/*
 * Runs a whole App and its World through scene loads, instantiation, activation, destruction and
 * frames, and checks which behaviour hooks arrive and in what order. Recorder behaviours append
 * "name:hook" strings to one journal held by the fixture, and the tests compare it with an exact
 * list, clearing it first where set-up hooks would get in the way. Frames advance through
 * app.Step, while world.EndOfFrame is called directly where just the end-of-frame work is wanted.
 * The last two tests leave the journal aside and check transforms.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/base/CallbackList.h"
#include "engine/scene/ObjectRef.h"

namespace {

using engine::App;
using engine::Behaviour;
using engine::ObjectRef;
using engine::SceneObject;
using engine::World;

// Records every hook it receives into a shared journal, tagged with its name.
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* hook) { journal_.push_back(name_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
};

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the app: hooks write to it at teardown
    App app;
    // Bound from app, so it has to be declared after it: members are initialised in declaration
    // order.
    World& world = app.GetWorld();
};

TEST_F(LifecycleTest, SceneCreationPassRunsBeforeAnyFirstFrame) {
    world.RegisterScene("Main", [this](World& w) {
        w.CreateObject("a").AddBehaviour<Recorder>(journal, "a");
        w.CreateObject("b").AddBehaviour<Recorder>(journal, "b");
        EXPECT_TRUE(journal.empty()) << "hooks must wait for the creation pass";
    });
    world.LoadSceneNow("Main");
    // Create and enable come as a pair for one object before the next object starts, not as all
    // creates followed by all enables.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
    journal.clear();
    app.Step(1);
    // Within a frame the grouping is the other way round: b:first comes before a:frame, so a
    // behaviour's OnFrame can count on every OnFirstFrame of that frame being done.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:first", "b:first", "a:frame", "b:frame"}));
}

TEST_F(LifecycleTest, InstantiateCreatesAndEnablesBeforeReturningButFirstFrameComesLater) {
    const engine::Template tpl{"Thing",
                               [this](SceneObject& root) {
                                   root.AddBehaviour<Recorder>(journal, "t");
                                   root.SetLocalPosition({1, 2, 3});
                               },
                               true};
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& copy = world.Instantiate(tpl, &parent);
    EXPECT_EQ(copy.Name(), std::string("Thing") + World::kCopySuffix);
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(parent.Child(parent.ChildCount() - 1), &copy);
    // No frame has been stepped yet, so these two hooks can only have come from inside
    // Instantiate.
    EXPECT_EQ(journal, (std::vector<std::string>{"t:create", "t:enable"}));
    app.Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"t:create", "t:enable", "t:first", "t:frame"}));
}

TEST_F(LifecycleTest, InactiveCopyDefersCreationToFirstActivation) {
    const engine::Template tpl{
        "Hidden", [this](SceneObject& root) { root.AddBehaviour<Recorder>(journal, "h"); }, false};
    SceneObject& copy = world.Instantiate(tpl);
    EXPECT_TRUE(journal.empty());
    copy.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h:create", "h:enable"}));
    copy.SetActive(false);
    copy.SetActive(false);  // unchanged: no hooks
    copy.SetActive(true);
    // Create appears once although the copy was activated twice; the later activation brings
    // enable alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"h:create", "h:enable", "h:disable", "h:enable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAtOnce) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    child.AddBehaviour<Recorder>(journal, "c");
    // Drops whatever adding the behaviour wrote, so that the next list holds just the effect of
    // deactivating the parent.
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disable"}));
    // The child's own flag is untouched; its state in the hierarchy also depends on the parent.
    // Reactivating the parent can therefore bring back exactly the children that were active
    // themselves.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // By default the search passes over behaviours that are inactive through an ancestor; the true
    // argument on the next line includes them.
    EXPECT_EQ(world.FindFirst<Recorder>(), nullptr);
    EXPECT_NE(world.FindFirst<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneObject& parent = world.CreateObject("parent");
    for (int i = 0; i < 3; ++i) {
        world.CreateObject("child", &parent).AddBehaviour<Recorder>(journal, std::to_string(i));
    }
    app.Step(1);
    journal.clear();
    // Walking by index while destroying: the count stays put until the frame ends.
    for (int i = 0; i < parent.ChildCount(); ++i) {
        world.Destroy(*parent.Child(i));
        world.Destroy(*parent.Child(i));  // a repeat does nothing
    }
    EXPECT_EQ(parent.ChildCount(), 3);
    EXPECT_TRUE(journal.empty());
    // Both references are taken after Destroy but before the frame ends, while the objects still
    // exist. They must turn false on their own once EndOfFrame has run.
    const ObjectRef<SceneObject> first = parent.Child(0);
    const ObjectRef<Recorder> behaviour = parent.Child(0)->GetBehaviour<Recorder>();
    world.EndOfFrame();
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_FALSE(first);
    EXPECT_FALSE(behaviour);
    // One disable and one destroyed per child, finished before the next child begins; the repeated
    // Destroy calls added no second pair.
    EXPECT_EQ(journal, (std::vector<std::string>{"0:disable", "0:destroyed", "1:disable",
                                                 "1:destroyed", "2:disable", "2:destroyed"}));
}

class Owner : public Behaviour {
public:
    void Ping() { pings++; }
    int pings = 0;
};

TEST_F(LifecycleTest, CallbacksOfADestroyedBehaviourAreInert) {
    Owner& owner = world.CreateObject("o").AddBehaviour<Owner>();
    engine::CallbackList<> list;
    list.Add(engine::Bind(&owner, &Owner::Ping));
    list.Raise();
    EXPECT_EQ(owner.pings, 1);
    // After the EndOfFrame below, owner refers to a deleted behaviour, which is why pings is
    // checked before this point and not read again.
    world.Destroy(owner.Object());
    world.EndOfFrame();
    list.Raise();  // must not touch freed memory
    // The entry stays in the list: a dead target makes the callback do nothing but does not remove
    // it.
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(LifecycleTest, SceneLoadCompletesOnALaterFrameAndKeepsSurvivors) {
    int completions = 0;
    std::int64_t completedFrame = 0;
    world.RegisterScene("Boot", [this](World& w) {
        SceneObject& keeper = w.CreateObject("keeper");
        keeper.AddBehaviour<Recorder>(journal, "keeper");
        keeper.MarkSurvivor();
        w.CreateObject("old").AddBehaviour<Recorder>(journal, "old");
    });
    world.RegisterScene("Level", [this](World& w) {
        w.CreateObject("new").AddBehaviour<Recorder>(journal, "new");
    });
    world.LoadSceneNow("Boot");
    app.Step(1);
    journal.clear();
    const std::int64_t requestFrame = app.FrameCount();
    // The callback captures locals by reference and runs during a later frame, so they must stay
    // alive until the app.Step(2) below has returned.
    world.LoadScene("Level", [&] {
        completions++;
        completedFrame = app.FrameCount();
        // The new scene's creation pass ran before completion.
        EXPECT_NE(world.FindObject("new"), nullptr);
    });
    EXPECT_EQ(completions, 0) << "never inside the load call";
    world.EndOfFrame();
    EXPECT_EQ(completions, 0) << "never in the frame of the request";
    app.Step(2);
    EXPECT_EQ(completions, 1);
    EXPECT_GT(completedFrame, requestFrame);
    EXPECT_NE(world.FindObject("keeper"), nullptr);
    EXPECT_EQ(world.FindObject("old"), nullptr);
    // The old scene is torn down before the new one is created.
    const auto at = [&](const std::string& entry) {
        // An entry that was never written gives journal.size(), the highest possible index, so a
        // missing old:destroyed fails the comparison below.
        return std::find(journal.begin(), journal.end(), entry) - journal.begin();
    };
    EXPECT_LT(at("old:destroyed"), at("new:create"));
    // A survivor is carried across the scene change without being switched off and on again.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keeper:disable"), 0);
}

TEST_F(LifecycleTest, WorldPoseIsKeptWhenReparenting) {
    SceneObject& a = world.CreateObject("a");
    a.SetPosition({10, 0, 0});
    a.SetLocalScale(2.0f);
    SceneObject& b = world.CreateObject("b");
    b.SetPosition({12, 4, 0});
    b.SetParent(&a, true);
    EXPECT_NEAR(b.Position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(b.Position().y, 4.0f, 1e-5f);
    // Keeping the world pose means solving for the local one: (12 - 10) / 2 = 1 under a parent at
    // x = 10 with scale 2. The local scale becomes 0.5, so the world scale on the next line is
    // still 2 * 0.5 = 1.
    EXPECT_NEAR(b.LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.LossyScale().x, 1.0f, 1e-5f);
    a.SetPositionY(1.0f);
    // Parent y goes from 0 to 1, and the child follows by the same amount, from 4 to 5, with x
    // unchanged.
    EXPECT_NEAR(b.Position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(b.Position().x, 12.0f, 1e-5f);
}

TEST_F(LifecycleTest, SetForwardIgnoresAZeroVector) {
    SceneObject& o = world.CreateObject("o");
    o.SetForward({1, 0, 0});
    const glm::quat before = o.Rotation();
    o.SetForward({0, 0, 0});
    // A zero vector has no direction and cannot be normalised, so the old rotation must remain,
    // compared here exactly and not within a tolerance.
    EXPECT_EQ(o.Rotation(), before);
    EXPECT_NEAR(o.Forward().x, 1.0f, 1e-5f);
}

}  // namespace
