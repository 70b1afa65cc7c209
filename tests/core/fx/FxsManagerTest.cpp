/*
 * Checks that effect instances are pooled: GetFx hands out a switched-on scene object for a
 * template, and the manager takes it back by itself once its lifetime is over. Lifetimes are
 * tested by stepping frames, 60 to the second. The count of switch-ons and the world's object
 * count tell a reused instance from a newly built one. The last tests exercise ObjectPool alone,
 * with plain ints as instances.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fx/FxsManager.h"
#include "core/fx/ObjectPool.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "tests/support/base/QuietLog.h"

namespace {

using engine::SceneObject;
using FxsManagerSystem::FxsManager;

// Notes each time an effect instance is switched on, as an emitter restarting would.
class Restarts : public engine::Behaviour {
public:
    explicit Restarts(int& count) : count(count) {}
    void OnEnable() override { ++count; }

private:
    int& count;
};

class FxsManagerTest : public ::testing::Test {
protected:
    FxsManagerTest() {
        manager = &world.CreateObject("Fxs").AddBehaviour<FxsManager>();
        app.Step(1);
    }

    // The builder gives an instance the restart counter and one child, so the child count later
    // tells which template it was built from. It captures the fixture, so a template must not be
    // used after the test.
    engine::Template MakeTemplate(const std::string& name) {
        return engine::Template{name,
                                [this](SceneObject& root) {
                                    root.AddBehaviour<Restarts>(enables);
                                    world.CreateObject("Sparks", &root);
                                },
                                true};
    }

    // Declared before app and so destroyed after it, because the Restarts behaviours in the world
    // hold a reference to it.
    int enables = 0;
    engine::App app;
    engine::World& world = app.GetWorld();
    FxsManager* manager = nullptr;
};

TEST_F(FxsManagerTest, HandsOutAnActiveInstanceNamedExactlyAfterTheTemplate) {
    const engine::Template burst = MakeTemplate("CollectBurst");
    SceneObject& fx = FxsManager::Instance->GetFx(burst, 1.0f);
    EXPECT_TRUE(fx.ActiveInHierarchy());
    EXPECT_EQ(fx.Name(), "CollectBurst");
    EXPECT_EQ(fx.Parent(), &manager->Object());
    EXPECT_EQ(enables, 2) << "made inactive, then switched on: its effects start afresh";
}

TEST_F(FxsManagerTest, ReturnedInstancesAreReusedInReturnOrderWithoutNewSceneObjects) {
    const engine::Template burst = MakeTemplate("CollectBurst");
    // The first is due back at 1.0 s. The second, taken at 0.1 s for 0.5 s, is due at 0.6 s. The
    // 66 frames stepped in all reach 1.1 s, so both are back, the second at the head of the queue.
    SceneObject* first = &manager->GetFx(burst, 1.0f);
    app.Step(6);  // 0.1 s later
    SceneObject* second = &manager->GetFx(burst, 0.5f);
    EXPECT_NE(first, second) << "both are out: the pool must grow";

    app.Step(60);  // the second (0.5 s) came back before the first (1 s)
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());

    // Taken once both instances exist: the two reuses below must add no object and exactly one
    // switch-on each.
    const std::size_t objects = world.ObjectCount();
    const int enablesBefore = enables;
    EXPECT_EQ(&manager->GetFx(burst, 1.0f), second);
    EXPECT_EQ(&manager->GetFx(burst, 1.0f), first);
    EXPECT_EQ(world.ObjectCount(), objects) << "no scene object may be made after warm-up";
    EXPECT_EQ(enables, enablesBefore + 2);

    EXPECT_NE(&manager->GetFx(burst, 1.0f), first) << "a third request while both are out grows";
}

TEST_F(FxsManagerTest, ZeroLifetimeReturnsOnTheNextFrameNeverWithinTheCall) {
    const engine::Template burst = MakeTemplate("CollectBurst");
    SceneObject& fx = manager->GetFx(burst, 0.0f);
    // A return inside the call would hand the caller an instance that is already switched off.
    EXPECT_TRUE(fx.ActiveSelf());
    SceneObject& other = manager->GetFx(burst, 0.0f);
    EXPECT_NE(&fx, &other) << "the first is still out within the same frame";
    app.Step(1);
    EXPECT_FALSE(fx.ActiveSelf());
    EXPECT_EQ(&manager->GetFx(burst, 1.0f), &fx);
}

TEST_F(FxsManagerTest, ANotANumberLifetimeReturnsOnTheNextFrameWithAWarning) {
    const QuietLog quiet;
    const engine::Template burst = MakeTemplate("CollectBurst");
    // Comparisons with a NaN are false, so a plain wait until the lifetime is reached might never
    // end; it has to be treated like a lifetime of zero.
    SceneObject& fx = manager->GetFx(burst, std::nanf(""));
    app.Step(1);
    EXPECT_FALSE(fx.ActiveSelf());
    EXPECT_EQ(&manager->GetFx(burst, 1.0f), &fx);
    EXPECT_TRUE(engine::Log::Contains("not a number"));
}

TEST_F(FxsManagerTest, TemplatesWithTheSameNameShareOnePool) {
    const engine::Template first = MakeTemplate("Burst");
    engine::Template impostor{"Burst", [](SceneObject&) {}, true};
    SceneObject& a = manager->GetFx(first, 0.0f);
    app.Step(1);
    EXPECT_EQ(&manager->GetFx(impostor, 1.0f), &a);
    // The pooled instance is out again, so this request has to build one. The impostor's builder
    // adds no child, so a count of 1 proves that the first template's builder was used.
    SceneObject& grown = manager->GetFx(impostor, 1.0f);
    EXPECT_EQ(grown.ChildCount(), 1) << "served from the first template";
}

TEST_F(FxsManagerTest, PendingReturnsStopWithTheManager) {
    const engine::Template burst = MakeTemplate("CollectBurst");
    SceneObject& fx = manager->GetFx(burst, 0.1f);
    // Switching the manager's object off stops the routines it hosts, and switching it on does not
    // restart them. The return was due after 6 frames, so 30 leave no doubt.
    manager->Object().SetActive(false);
    manager->Object().SetActive(true);
    app.Step(30);
    EXPECT_TRUE(fx.ActiveSelf()) << "the return was stopped with its host";
}

TEST_F(FxsManagerTest, AnInstanceDestroyedElsewhereIsDroppedFromThePool) {
    const engine::Template burst = MakeTemplate("CollectBurst");
    SceneObject& doomed = manager->GetFx(burst, 0.0f);
    app.Step(1);
    // The first step put the instance back in the pool, so the pool still lists it when the second
    // step carries out the destruction. The next request must pass over it and hand out a live
    // one.
    world.Destroy(doomed);
    app.Step(1);
    SceneObject& fresh = manager->GetFx(burst, 1.0f);
    EXPECT_TRUE(fresh.IsAlive());
    EXPECT_TRUE(fresh.ActiveSelf());
}

TEST(ObjectPoolTest, ReusesOldestFirstAndDisposesEverythingIdle) {
    int made = 0;
    std::vector<std::string> calls;
    // The maker numbers the instances from 1, so a value tells which one was handed out and
    // whether it is new.
    FxsManagerSystem::ObjectPool<int> pool(
        [&made] { return ++made; }, [&calls](int i) { calls.push_back("get" + std::to_string(i)); },
        [&calls](int i) { calls.push_back("release" + std::to_string(i)); });
    const int a = pool.Get();
    const int b = pool.Get();
    // Released in the order b, a, so b comes out first. Once b is released again it stands behind
    // a, which is why disposing gives a and then b.
    pool.Release(b);
    pool.Release(a);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(made, 2);
    pool.Release(b);
    std::vector<int> disposed;
    pool.Dispose([&disposed](int i) { disposed.push_back(i); });
    EXPECT_EQ(disposed, (std::vector<int>{a, b}));
    // Disposing left nothing idle, and the maker had counted to 2. The call log below has no entry
    // for the disposal, since that uses its own action.
    EXPECT_EQ(pool.Get(), 3) << "an empty pool makes a new instance";
    EXPECT_EQ(calls, (std::vector<std::string>{"get1", "get2", "release2", "release1", "get2",
                                               "release2", "get3"}));
}

TEST(ObjectPoolTest, GetActionMayBeAbsent) {
    // The null stands where the get action goes; it must be skipped, not called.
    FxsManagerSystem::ObjectPool<int> pool([] { return 7; }, nullptr, [](int) {});
    EXPECT_EQ(pool.Get(), 7);
}

}  // namespace
