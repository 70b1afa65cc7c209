/*
 * Checks the stored flag that says the tutorial was seen, and what raising its start does. Start()
 * builds a small scene with the update service, the gameplay root, its tap-to-start hint and the
 * tutorial manager. The app uses the fixture's `store`, so a test can plant a value before Start()
 * or change it afterwards and watch the static calls follow.
 */
#include <optional>

#include <gtest/gtest.h>

#include "core/timing/UpdateService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayManager.h"
#include "tests/support/EngineTest.h"
#include "tutorial/state/TutorialManagerState.h"

namespace {

using Zipwell::Scripts::GameplayManager;
using Zipwell::Scripts::TutorialManagerState;

class TutorialManagerStateTest : public EngineTest {
protected:
    void Start() {
        StartApp().GetWorld().RegisterScene("Gameplay", [this](engine::World& world) {
            world.CreateObject("Services").AddBehaviour<UpdateService>();
            auto& root = world.CreateObject("GameplayRoot").AddBehaviour<GameplayManager>();
            tapToStart = &world.CreateObject("TapToStart");
            root.tapToStart = tapToStart;
            tutorial = &world.CreateObject("Tutorial").AddBehaviour<TutorialManagerState>();
        });
        // Runs the builder registered above, which fills both pointers; one frame then passes
        // before the test goes on.
        app->GetWorld().LoadSceneNow("Gameplay");
        app->Step();
    }

    engine::SceneObject* tapToStart = nullptr;
    TutorialManagerState* tutorial = nullptr;
};

// An empty `stored` means the key is never written, which is a different case from a stored 0.
struct SeenCase {
    std::optional<int> stored;
    bool seen;
};

class TutorialSeenTest : public TutorialManagerStateTest,
                         public ::testing::WithParamInterface<SeenCase> {};

TEST_P(TutorialSeenTest, OnlyAStoredOneCountsAsSeen) {
    if (GetParam().stored) {
        store.SetInt(TutorialManagerState::TUTORIAL_HAS_SEEN_KEY, *GetParam().stored);
    }
    Start();
    EXPECT_EQ(TutorialManagerState::TutorialHasSeen(), GetParam().seen);
}

// The 2 and the -1 rule out a test for non-zero, and the 2 also rules out a test for positive.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialSeenTest,
                         ::testing::Values(SeenCase{std::nullopt, false}, SeenCase{0, false},
                                           SeenCase{1, true}, SeenCase{2, false},
                                           SeenCase{-1, false}));

TEST_F(TutorialManagerStateTest, MarkingAsSeenStoresOneAndIsReadAfresh) {
    Start();
    EXPECT_FALSE(TutorialManagerState::TutorialHasSeen());
    TutorialManagerState::MarkTutorialAsSeen();
    // The literal pins the key's name, so renaming it, which would lose saved progress, fails
    // here.
    EXPECT_EQ(store.GetInt("TutorialHasSeen"), 1);
    EXPECT_TRUE(TutorialManagerState::TutorialHasSeen());
    store.SetInt("TutorialHasSeen", 2);
    EXPECT_FALSE(TutorialManagerState::TutorialHasSeen());
}

TEST_F(TutorialManagerStateTest, StartingRaisesOnStartOnceAndHidesTheTapToStartHintAtOnce) {
    Start();
    EXPECT_EQ(TutorialManagerState::instance.Get(), tutorial);
    EXPECT_FALSE(tutorial->isRunningInventoryTutorialStep);
    int starts = 0;
    tutorial->OnStart.Add([&starts] { ++starts; });
    // Without this the check for a hidden hint could pass on one that was never shown.
    ASSERT_TRUE(tapToStart->ActiveSelf());
    tutorial->RaiseStart();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(tapToStart->ActiveSelf());
}

}  // namespace
