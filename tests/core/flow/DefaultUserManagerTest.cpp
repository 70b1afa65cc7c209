/*
 * Checks how the user's level is loaded, changed and saved, with the whole game flow running. A
 * test may put a JSON text under "UserData" in the preference store before Boot, which loads the
 * record and the scene for its level. Bus events or the level manager then move the level, and the
 * tests compare the record, the stored text and the number of change announcements. The last test
 * uses the record alone, without a world.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/events/ForceOverrideUserLevelEvent.h"
#include "core/events/ForceReloadLevelEvent.h"
#include "core/events/LevelCompletedEvent.h"
#include "engine/prefs/RecordJson.h"
#include "tests/core/flow/GameFlowFixture.h"

namespace {

using flowtest::GameFlowFixture;

class DefaultUserManagerTest : public GameFlowFixture {
protected:
    // Counts the record's change announcements from now on.
    void CountChanges() {
        // Call this after Boot: Instance is set only once the managers exist, and whatever loading
        // does then stays out of the count.
        DefaultUserManager::Instance->UserData().OnUserDataModified.Add(
            engine::Callback<void()>([this] { ++changes; }));
    }
    int changes = 0;
};

struct StoredCase {
    const char* stored;  // nullptr: no "UserData" key
    int level;
    const char* scene;
    bool logged;
};

class StoredUserDataTest : public DefaultUserManagerTest,
                           public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredUserDataTest, LoadsTheStoredLevelAndItsWrappedScene) {
    const StoredCase c = GetParam();
    // The store has to be filled before Boot, since the record is read during it. A null case
    // leaves the key absent, which the fixture reports as "(none)".
    if (c.stored != nullptr) {
        store.SetString("UserData", c.stored);
    }
    Boot();
    EXPECT_EQ(CurrentLevel(), c.level);
    // The table has three levels and the level number wraps around it: 4 and 7 both leave
    // remainder 1, which is World1, while the record keeps the full number.
    EXPECT_EQ(app->GetWorld().CurrentSceneName(), c.scene);
    EXPECT_EQ(!engine::Log::Errors().empty(), c.logged);
    EXPECT_EQ(StoredUserData(), c.stored != nullptr ? c.stored : "(none)")
        << "loading never writes";
}

// A missing key or a missing field gives level 0 without an error, and an unknown field is
// ignored. Broken JSON, a value that is not an object and a negative level also give 0, but are
// logged.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredUserDataTest,
    ::testing::Values(StoredCase{nullptr, 0, "Lobby", false},
                      StoredCase{"{\"currentLevel\":4}", 4, "World1", false},
                      StoredCase{"{\"currentLevel\":7}", 7, "World1", false},
                      StoredCase{"{}", 0, "Lobby", false},
                      StoredCase{"{\"currentLevel\":2,\"extra\":true}", 2, "World2", false},
                      StoredCase{"{\"currentLevel\":", 0, "Lobby", true},
                      StoredCase{"not json", 0, "Lobby", true}, StoredCase{"[1]", 0, "Lobby", true},
                      StoredCase{"", 0, "Lobby", true},
                      StoredCase{"{\"currentLevel\":-3}", 0, "Lobby", true}));

TEST_F(DefaultUserManagerTest, MalformedValueIsLoggedAndKeptUntilTheFirstChange) {
    store.SetString("UserData", "{oops");
    Boot();
    // An assertion, because the next check reads the first entry.
    ASSERT_EQ(engine::Log::Errors().size(), 1u);
    EXPECT_NE(engine::Log::Errors()[0].find("{oops"), std::string::npos)
        << "the log names the bad value: " << engine::Log::Errors()[0];
    EXPECT_EQ(CurrentLevel(), 0);
    app->Step(3);
    EXPECT_EQ(StoredUserData(), "{oops");

    // The level goes from the fallback 0 to 1, and this first save replaces the malformed text.
    Bus().Dispatch(EventSystem::LevelCompletedEvent{});
    EXPECT_EQ(StoredUserData(), "{\"currentLevel\":1}");
}

TEST_F(DefaultUserManagerTest, FreshInstallCompletesALevel) {
    Boot();
    CountChanges();
    DefaultLevelManager::Instance->CompleteLevel();
    EXPECT_EQ(CurrentLevel(), 1);
    EXPECT_EQ(StoredUserData(), "{\"currentLevel\":1}");
    EXPECT_EQ(changes, 1);
}

struct OverrideCase {
    int start;
    int levelsToModify;
    int expected;
};

class OverrideTest : public DefaultUserManagerTest,
                     public ::testing::WithParamInterface<OverrideCase> {};

// The sum is held between 0 and the largest int: 2 - 9 would be -7 and becomes 0, and 2147483646 +
// 5 stops at 2147483647 instead of overflowing. With 0 - 1 the level stays at 0, yet the change is
// still announced.
TEST_P(OverrideTest, MovesTheLevelNeverBelowZeroAndSavesOnce) {
    const OverrideCase c = GetParam();
    store.SetString("UserData", "{\"currentLevel\":" + std::to_string(c.start) + "}");
    Boot();
    CountChanges();
    EXPECT_TRUE(Bus().Dispatch(ForceOverrideUserLevelEvent(c.levelsToModify)));
    EXPECT_EQ(CurrentLevel(), c.expected);
    EXPECT_EQ(StoredUserData(), "{\"currentLevel\":" + std::to_string(c.expected) + "}");
    EXPECT_EQ(changes, 1) << "raised once, even when the level did not move";
}

INSTANTIATE_TEST_SUITE_P(Cases, OverrideTest,
                         ::testing::Values(OverrideCase{0, -1, 0}, OverrideCase{0, 1, 1},
                                           OverrideCase{5, -2, 3}, OverrideCase{2, -9, 0},
                                           OverrideCase{2147483646, 5, 2147483647}));

TEST_F(DefaultUserManagerTest, OverrideThenReloadOnTheSameBusSeesTheNewLevel) {
    Boot();
    journal.clear();
    // The override goes first so that the reload finds level 1, the table's World1.
    Bus().Dispatch(ForceOverrideUserLevelEvent(1));
    Bus().Dispatch(ForceReloadLevelEvent{});
    // The recording UI does not finish a fade by itself, so the test raises the completion; the
    // frames after it let the scene load take place.
    ui->CompleteFadeIn();
    app->Step(2);
    EXPECT_EQ(app->GetWorld().CurrentSceneName(), "World1");
}

TEST_F(DefaultUserManagerTest, AfterTheManagerIsDestroyedLevelEventsChangeAndSaveNothing) {
    Boot();
    DefaultUserManager* const manager = DefaultUserManager::Instance.Get();
    // Only the manager is destroyed, not its object, so the bus on that object lives on and can
    // report that no handler ran.
    app->GetWorld().Destroy(*manager);
    app->Step(1);
    ASSERT_FALSE(DefaultUserManager::Instance);
    EXPECT_FALSE(Bus().Dispatch(EventSystem::LevelCompletedEvent{}))
        << "its bus handlers must be gone, not merely inert";
    EXPECT_FALSE(Bus().Dispatch(ForceOverrideUserLevelEvent(1)));
    EXPECT_EQ(StoredUserData(), "(none)");
}

TEST(DefaultUserDataTest, RecordJsonKeepsOnlyTheLevel) {
    DefaultUserData data = DefaultUserData::DefaultNewUserData();
    int changes = 0;
    data.OnUserDataModified.Add(engine::Callback<void()>([&changes] { ++changes; }));
    data.SetCurrentLevel(3);
    data.SetCurrentLevel(3);
    EXPECT_EQ(changes, 2) << "every set is announced, changed or not";
    // The record also carries its list of change handlers, but the JSON holds just the level.
    EXPECT_EQ(engine::ToRecordJson(data), "{\"currentLevel\":3}");
    EXPECT_EQ(engine::ToRecordJson(DefaultUserData::DefaultNewUserData()), "{\"currentLevel\":0}");
}

}  // namespace
