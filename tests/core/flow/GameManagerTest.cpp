/*
 * Drives the level flow in a running app and checks it mostly through one ordered journal of
 * fades, level-loaded notices, scene builds and popups. Boot starts the game and lets the first
 * load run; a test then clears the journal, dispatches an event or calls a manager, and steps
 * frames. With a UI present a reload waits for the fade-in to complete, so the tests complete it
 * by hand between the request and the steps. Progress is compared as the raw JSON text kept in the
 * store.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/events/FailedPopupClosedEvent.h"
#include "core/events/ForceOverrideUserLevelEvent.h"
#include "core/events/ForceReloadLevelEvent.h"
#include "core/events/SuccessPopupClosedEvent.h"
#include "tests/core/flow/GameFlowFixture.h"
#include "tests/support/base/TempDir.h"

namespace {

using flowtest::GameFlowFixture;
using flowtest::Journal;

class GameManagerTest : public GameFlowFixture {};

TEST_F(GameManagerTest, FirstStartLoadsTheCurrentLevelWithoutFadeInThenFadesOut) {
    Boot();
    EXPECT_EQ(journal, (Journal{"levelLoaded", "scene:Lobby", "fadeOut"}));
    EXPECT_EQ(app->GetWorld().CurrentSceneName(), "Lobby");
    EXPECT_EQ(StoredUserData(), "(none)") << "nothing is written before the first change";
    // The boot managers survived the load that replaced the boot scene.
    EXPECT_TRUE(GameManager::Instance);
    EXPECT_TRUE(DefaultUserManager::Instance);
}

TEST_F(GameManagerTest, LoadCompletesOnlyInALaterFrame) {
    StartGame(true, store);
    // The boot scene is built at once here, so the next step is the frame that requests the first
    // load, and its result may show only in the step after.
    app->GetWorld().LoadSceneNow("Boot");
    app->Step(1);
    EXPECT_EQ(journal, Journal{}) << "the scene must not be in during the frame that asked for it";
    app->Step(1);
    EXPECT_EQ(journal, (Journal{"scene:Lobby", "fadeOut"}));
}

TEST_F(GameManagerTest, ForcedReloadCoversTheScreenBeforeLoading) {
    Boot();
    journal.clear();
    Bus().Dispatch(ForceReloadLevelEvent{});
    // Five idle frames show that the load waits for the fade to complete, not for a number of
    // frames.
    app->Step(5);
    EXPECT_EQ(journal, Journal{"fadeIn"}) << "nothing may load while the mask is still fading in";

    ui->CompleteFadeIn();
    app->Step(2);
    EXPECT_EQ(journal, (Journal{"fadeIn", "levelLoaded", "scene:Lobby", "fadeOut"}));
    EXPECT_TRUE(ui->FadeInCompleted().Empty()) << "the load must take itself off the fade list";

    // A later fade-in of someone else's must not load the level again.
    journal.clear();
    ui->CompleteFadeIn();
    app->Step(2);
    EXPECT_EQ(journal, Journal{});
}

TEST_F(GameManagerTest, LevelCompletePopupAdvancesSavesAndLoadsTheNextRowWrappingAround) {
    // Level 2 is the last row. Completing it gives 3, which wraps to row 0, Lobby, while the
    // stored number stays 3.
    store.SetString("UserData", "{\"currentLevel\":2}");
    Boot();
    ASSERT_EQ(app->GetWorld().CurrentSceneName(), "World2");
    journal.clear();

    Bus().Dispatch(EventSystem::SuccessPopupClosedEvent{});
    // Checked before any fade or frame, so the new level is already stored if the game ends while
    // the screen is being covered.
    EXPECT_EQ(StoredUserData(), "{\"currentLevel\":3}") << "saved in the same call";
    EXPECT_EQ(journal, Journal{"fadeIn"});

    ui->CompleteFadeIn();
    app->Step(2);
    EXPECT_EQ(journal, (Journal{"fadeIn", "levelLoaded", "scene:Lobby", "fadeOut"}));
    EXPECT_EQ(CurrentLevel(), 3) << "the stored level keeps counting past the table";
}

TEST_F(GameManagerTest, LevelFailedPopupReloadsTheSameLevel) {
    // Starting at level 1 tells a reload apart from both a reset to row 0 and an advance to row 2.
    store.SetString("UserData", "{\"currentLevel\":1}");
    Boot();
    journal.clear();

    Bus().Dispatch(EventSystem::FailedPopupClosedEvent{});
    ui->CompleteFadeIn();
    app->Step(2);
    EXPECT_EQ(journal, (Journal{"fadeIn", "levelLoaded", "scene:World1", "fadeOut"}));
    EXPECT_EQ(StoredUserData(), "{\"currentLevel\":1}");
    EXPECT_EQ(CurrentLevel(), 1);
}

TEST_F(GameManagerTest, PreviousLevelAtTheFirstLevelReloadsTheFirstLevel) {
    Boot();
    journal.clear();
    // Going back from level 0 must stay at 0; a -1 would wrap to the last row. The override by
    // itself asks for no fade, so the journal holds just the one from the reload below.
    Bus().Dispatch(ForceOverrideUserLevelEvent(-1));
    Bus().Dispatch(ForceReloadLevelEvent{});
    ui->CompleteFadeIn();
    app->Step(2);
    EXPECT_EQ(journal, (Journal{"fadeIn", "levelLoaded", "scene:Lobby", "fadeOut"}));
    EXPECT_EQ(StoredUserData(), "{\"currentLevel\":0}");
}

TEST_F(GameManagerTest, SecondReloadBeforeTheFirstLoadsBuildsTheSceneOnceAndFadesOutOnce) {
    Boot();
    journal.clear();
    Bus().Dispatch(ForceReloadLevelEvent{});
    Bus().Dispatch(ForceReloadLevelEvent{});
    ui->CompleteFadeIn();
    // One frame more than a load needs, so a second load would show up in the journal.
    app->Step(3);
    EXPECT_EQ(journal, (Journal{"fadeIn", "fadeIn", "levelLoaded", "scene:Lobby", "fadeOut"}))
        << "the two requests share one load";
    EXPECT_TRUE(ui->FadeInCompleted().Empty());
}

TEST_F(GameManagerTest, ResultPopupsAreOpenedByNameOnTopOfOthers) {
    Boot();
    journal.clear();
    GameManager::Instance->OpenSuccessPopup();
    GameManager::Instance->OpenFailedPopup();
    EXPECT_EQ(journal, (Journal{"popup:LevelCompletePopup", "popup:LevelFailPopup"}));
}

TEST_F(GameManagerTest, WithoutAnyUIAReloadLoadsAtOnce) {
    // Without a UI there is no fade to wait for, so the dispatch alone starts the load and neither
    // fade appears in the journal.
    Boot(false);
    journal.clear();
    Bus().Dispatch(ForceReloadLevelEvent{});
    app->Step(2);
    EXPECT_EQ(journal, (Journal{"levelLoaded", "scene:Lobby"}));
    EXPECT_TRUE(engine::Log::Contains("no UI"));
}

TEST_F(GameManagerTest, AnEmptyLevelTableIsLoggedAndLoadsNothing) {
    // The rows must go before Boot, because the first load already looks one up. The level-loaded
    // notice still comes, but no scene and no fade-out follow it.
    table.definitions.clear();
    Boot();
    EXPECT_EQ(journal, Journal{"levelLoaded"});
    EXPECT_TRUE(engine::Log::Contains("level table is empty"));
    EXPECT_EQ(app->GetWorld().CurrentSceneName(), "Boot");
}

// The whole path through a real store file: a level completed in one run is where the next
// run starts.
TEST_F(GameManagerTest, ProgressSurvivesARestart) {
    // Declared outside both blocks so the folder lasts through the two runs.
    const TempDir folder("zw-flow");
    const std::filesystem::path dir = folder.Path();
    {
        engine::PreferenceStore fileStore(dir);
        ASSERT_TRUE(fileStore.IsPersistent());
        Boot(true, fileStore);
        DefaultLevelManager::Instance->CompleteLevel();
        // The app uses the store by reference, so it must stop before the store leaves scope. The
        // store in turn must be gone before the next block opens the same folder, because a folder
        // in use cannot be saved to by a second store.
        StopApp();
    }
    {
        engine::PreferenceStore fileStore(dir);
        journal.clear();
        Boot(true, fileStore);
        // The first run completed level 0, so the second starts at row 1.
        EXPECT_EQ(journal, (Journal{"levelLoaded", "scene:World1", "fadeOut"}));
        StopApp();
    }
}

}  // namespace
