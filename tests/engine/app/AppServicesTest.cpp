/*
 * Checks which engine services are reachable through their static Current() while an App lives,
 * and what is left once it is gone. The App installs its services on construction and takes them
 * down on destruction, so the tests use inner blocks to choose the moment of teardown. That
 * current-service state is shared by the whole process, which is why some tests first assert that
 * nothing is installed.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/base/Service.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace {

using engine::App;
using engine::PhysicsWorld;
using engine::Platform;
using engine::PreferenceStore;
using engine::Renderer;
using engine::Scheduler;
using engine::TweenManager;
using engine::World;

// Saves on its way out, as game code saves progress when its scene ends.
class SavesOnDestroy : public engine::Behaviour {
public:
    // Goes through Current() on purpose: it works only if the store is still installed while the
    // world's objects are being destroyed.
    void OnDestroyed() override { engine::PreferenceStore::Current().SetInt("saved", 7); }
};

bool AnyServiceInstalled() {
    return App::HasCurrent() || World::HasCurrent() || Scheduler::HasCurrent() ||
           TweenManager::HasCurrent() || PhysicsWorld::HasCurrent() || Renderer::HasCurrent() ||
           Platform::HasCurrent() || PreferenceStore::HasCurrent();
}

TEST(AppServicesTest, TheAppInstallsWhatItOwnsAndUninstallsItAllWhenItGoes) {
    ASSERT_FALSE(AnyServiceInstalled());
    {
        App app;
        EXPECT_EQ(&App::Current(), &app);
        EXPECT_EQ(&World::Current(), &app.GetWorld());
        EXPECT_EQ(&Scheduler::Current(), &app.GetScheduler());
        EXPECT_EQ(&PhysicsWorld::Current(), &app.GetPhysics());
        EXPECT_EQ(&Renderer::Current(), &app.GetRenderer());
        EXPECT_EQ(&Platform::Current(), &app.GetPlatform());
        EXPECT_EQ(&PreferenceStore::Current(), &app.GetStore());
        EXPECT_TRUE(TweenManager::HasCurrent());
    }
    EXPECT_FALSE(AnyServiceInstalled());
}

TEST(AppServicesTest, EveryAppStartsWithAFreshStoreInMemoryUnlessGivenOne) {
    {
        App first;
        EXPECT_FALSE(first.GetStore().IsPersistent());
        PreferenceStore::Current().SetInt("coins", 5);
    }
    // The first App and its store are gone by now, so a surviving "coins" key would mean state
    // leaks from one App to the next.
    App second;
    EXPECT_FALSE(PreferenceStore::Current().HasKey("coins"));
}

TEST(AppServicesTest, AGivenStoreStaysCurrentUntilTheScenesAreTornDown) {
    // The store is declared outside the block because the App only borrows it, and it is read
    // after the App has ended.
    PreferenceStore store;
    {
        engine::AppOptions options;
        options.store = &store;
        App app(options);
        EXPECT_EQ(&PreferenceStore::Current(), &store);
        app.GetWorld().CreateObject("progress").AddBehaviour<SavesOnDestroy>();
    }
    EXPECT_EQ(store.GetInt("saved"), 7);
    EXPECT_FALSE(PreferenceStore::HasCurrent());
}

// Installations nest: the App covers the outer world and its destruction brings that one back, so
// scopes must end in reverse order of their start.
TEST(AppServicesTest, AWorldInstalledBeforeTheAppIsCurrentAgainAfterIt) {
    World own;
    const engine::Service<World>::Scope installed(own);
    {
        App app;
        EXPECT_EQ(&World::Current(), &app.GetWorld());
    }
    EXPECT_EQ(&World::Current(), &own);
}

using AppServicesDeathTest = ::testing::Test;

// Each statement runs in a child process that has to die with the given text on its error output,
// so the test process itself carries on.
TEST_F(AppServicesDeathTest, AServiceAskedForWithoutAnAppFailsNamingIt) {
    ASSERT_FALSE(AnyServiceInstalled());
    EXPECT_DEATH(World::Current(), "world: none is installed");
    EXPECT_DEATH(Scheduler::Current(), "scheduler: none is installed");
    EXPECT_DEATH(TweenManager::Current(), "tween manager: none is installed");
    EXPECT_DEATH(PreferenceStore::Current(), "preference store: none is installed");
    EXPECT_DEATH(App::Current(), "app: none is installed");
}

}  // namespace
