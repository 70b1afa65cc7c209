/*
 * Pins down how experience is gained, capped, spent, reset and read back from the store, and how
 * the table of requirements is looked up and loaded. The scene tests write stored values, call
 * Start(), hook the events with Listen(), and compare the recorded announcements, in order, with
 * the getters and the on-screen texts. The PlayerLevelsDefinition tests at the end need no scene
 * and work on the table alone.
 */
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/support/base/QuietLog.h"

namespace gameplay_test {
namespace {

// Every announcement a level change makes, in order.
class PlayerLevelTest : public GameplayFixture {
protected:
    // Call after Start(), because both the level component and the event hub come from the scene.
    // Announcements made while it loads are therefore not recorded.
    void Listen() {
        level->OnReachMaxExperience.Add([this] { heard.push_back("reachMax"); });
        Hub().OnPlayerExperienceAdded.Add(
            [this](float amount) { heard.push_back("added " + engine::FormatGeneral(amount)); });
        // The level is read while the event is being raised, so "levelUp 2" also proves that the
        // new level was in place before listeners were told.
        Hub().OnPlayerLevelUp.Add([this](PlayerLevel& which) {
            EXPECT_EQ(&which, level);
            heard.push_back("levelUp " + std::to_string(which.PlayerCurrentLevel()));
        });
    }
    // Hands over the record and empties it, so each check covers only what happened since the
    // previous one.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    // Also works after Start(): the getters see the new values on their next call.
    void Store(int playerLevel, float experience) {
        store.SetInt(PlayerLevel::PLAYER_CURRENT_LEVEL_KEY, playerLevel);
        store.SetFloat(PlayerLevel::PLAYER_EXPERIENCE_KEY, experience);
    }

    using Texts = std::vector<std::string>;
    std::vector<std::string> heard;
};

TEST_F(PlayerLevelTest, ANewPlayerIsLevelOneWithNoExperience) {
    Start();
    EXPECT_EQ(level->PlayerCurrentLevel(), 1);
    EXPECT_EQ(level->PlayerExperience(), 0.0f);
    EXPECT_EQ(levelText->GetText(), "LVL: 1");
    EXPECT_EQ(xpText->GetText(), "0/10");
    EXPECT_EQ(xpSlider->Value(), 0.0f);
    EXPECT_FALSE(level->CanLevelUp());
}

TEST_F(PlayerLevelTest, ExperienceStopsAtTheRequirementThenALevelUpSpendsIt) {
    Start();
    Listen();
    level->AddExperience(7.0f);
    EXPECT_EQ(Take(), Texts{"added 7"});
    EXPECT_EQ(xpText->GetText(), "7/10");
    EXPECT_FLOAT_EQ(xpSlider->Value(), 0.7f);

    // 7 + 7 = 14 is cut to the requirement of 10, so only 3 of this gain are kept although the
    // event reports 7.
    level->AddExperience(7.0f);
    EXPECT_EQ(level->PlayerExperience(), 10.0f) << "what exceeds the requirement is lost";
    EXPECT_EQ(Take(), (Texts{"reachMax", "added 7"})) << "the amount as given, not as kept";
    EXPECT_TRUE(level->CanLevelUp());
    EXPECT_EQ(xpText->GetText(), "10/10");

    level->LevelUp();
    EXPECT_EQ(level->PlayerCurrentLevel(), 2);
    EXPECT_EQ(level->PlayerExperience(), 0.0f);
    EXPECT_EQ(Take(), Texts{"levelUp 2"});
    EXPECT_EQ(xpText->GetText(), "0/20");
    EXPECT_EQ(levelText->GetText(), "LVL: 2");
    EXPECT_FALSE(level->CanLevelUp());
}

TEST_F(PlayerLevelTest, ALevelUpFromTheHighestStorableLevelDoesNotOverflow) {
    // The stored level reads as the table's last level, so the level-up adds one to that.
    Store(std::numeric_limits<int>::max(), 5.0f);
    Start();
    level->LevelUp();
    // Four table entries make 4 the highest level a stored value can read as, so the level is 4
    // before the level-up and still 4 after it.
    EXPECT_EQ(level->PlayerCurrentLevel(), 4);
    EXPECT_TRUE(levels.IsMaxLevel(level->PlayerCurrentLevel()));
}

TEST_F(PlayerLevelTest, AGainOfZeroAtTheCapAnnouncesTheFullBarAgain) {
    Store(2, 20.0f);
    Start();
    Listen();
    // reachMax depends on the total standing at the cap after the call, not on the total having
    // changed.
    level->AddExperience(0.0f);
    EXPECT_EQ(Take(), (Texts{"reachMax", "added 0"}));
    EXPECT_EQ(level->PlayerExperience(), 20.0f);
}

TEST_F(PlayerLevelTest, AtTheMaximumLevelExperienceNoLongerChangesAndNothingIsRaised) {
    Store(4, 0.0f);
    Start();
    Listen();
    EXPECT_TRUE(levels.IsMaxLevel(level->PlayerCurrentLevel()));
    EXPECT_EQ(xpText->GetText(), "MAX");
    level->AddExperience(50.0f);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(level->PlayerExperience(), 0.0f);
    EXPECT_EQ(levels.ExperienceForLevel(4), 30.0f) << "past the end reads the last entry";
}

TEST_F(PlayerLevelTest, StoredValuesOutOfRangeReadWithinIt) {
    // From a hand-edited or corrupt store: far below 0 no orb would ever fill the bar again, and
    // past the table's end no level would ever be the maximum.
    struct Case {
        int storedLevel;
        float storedExperience;
        int level;
        float experience;
    };
    const Case cases[] = {
        {1, -1e30f, 1, 0.0f}, {1, -0.5f, 1, 0.0f}, {1, 25.0f, 1, 10.0f},
        {2, 1e30f, 2, 20.0f}, {99, 5.0f, 4, 5.0f}, {std::numeric_limits<int>::max(), 0.0f, 4, 0.0f},
    };
    Start();
    // The scene starts once while the store is rewritten each round, so the limits must be applied
    // on every read and not just at load. For example, 25 stored at level 1 reads as 10, and level
    // 99 reads as 4.
    for (const Case& c : cases) {
        Store(c.storedLevel, c.storedExperience);
        EXPECT_EQ(level->PlayerCurrentLevel(), c.level) << c.storedLevel;
        EXPECT_EQ(level->PlayerExperience(), c.experience) << c.storedExperience;
    }
    Store(1, -1e30f);
    // The gain must build on the value as read, 0, giving 10. Added to the raw -1e30f it would
    // vanish in float rounding and the bar would never fill.
    level->AddExperience(10.0f);
    EXPECT_TRUE(level->CanLevelUp()) << "the first orbs fill the bar again";
    level->LevelUp();
    EXPECT_EQ(level->PlayerCurrentLevel(), 2);
    EXPECT_EQ(level->PlayerExperience(), 0.0f);
}

TEST_F(PlayerLevelTest, ResetReturnsToLevelOneAndIsAnnouncedLikeALevelUp) {
    Store(3, 12.0f);
    Start();
    Listen();
    level->ResetLevel();
    EXPECT_EQ(level->PlayerCurrentLevel(), 1);
    EXPECT_EQ(level->PlayerExperience(), 0.0f);
    // Experience drops from 12 to 0 without an "added" event; the single level event stands for
    // the whole reset.
    EXPECT_EQ(Take(), Texts{"levelUp 1"});
    EXPECT_EQ(levelText->GetText(), "LVL: 1");
    EXPECT_EQ(xpText->GetText(), "0/10");
}

TEST_F(PlayerLevelTest, LoweringTheCurrentRequirementCutsTheStoredExperienceAtOnce) {
    Store(1, 8.0f);
    Start();
    Listen();
    // The stored 8 now exceeds the requirement of 5 and is cut to it. Listeners hear the same pair
    // as for a gain of zero at the cap, so the bar and text refresh.
    level->SetLevelExperience(1, 5);
    EXPECT_EQ(levels.experienceRequired, (std::vector<int>{0, 5, 20, 30}));
    EXPECT_EQ(level->PlayerExperience(), 5.0f);
    EXPECT_EQ(Take(), (Texts{"reachMax", "added 0"}));
    EXPECT_EQ(xpText->GetText(), "5/5");

    const QuietLog quiet;
    level->SetLevelExperience(7, 100);  // no such entry: refused, nothing changes
    EXPECT_EQ(levels.experienceRequired, (std::vector<int>{0, 5, 20, 30}));
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(engine::Log::Errors().empty());
}

TEST_F(PlayerLevelTest, FractionalExperienceShowsItsFraction) {
    Start();
    level->AddExperience(2.5f);
    EXPECT_EQ(xpText->GetText(), "2.5/10");
}

TEST_F(PlayerLevelTest, ACorruptStoredLevelOrExperienceReadsAsTheSafeDefault) {
    const QuietLog quiet;
    Store(0, std::numeric_limits<float>::quiet_NaN());
    Start();
    EXPECT_EQ(level->PlayerCurrentLevel(), 1);
    EXPECT_EQ(level->PlayerExperience(), 0.0f);
    EXPECT_EQ(xpText->GetText(), "0/10");
    // NaN plus 3 would still be NaN, so reaching 3 shows that the gain starts from the default of
    // 0 and that the store recovers.
    level->AddExperience(3.0f);
    EXPECT_EQ(level->PlayerExperience(), 3.0f);
    EXPECT_TRUE(engine::Log::Contains("PlayerCurrentLevel"));
    EXPECT_TRUE(engine::Log::Contains("PlayerExperience"));
}

TEST_F(PlayerLevelTest, AZeroRequirementShowsAFullBarInsteadOfDividingByZero) {
    // Level 1 needs 0 here, so a plain 0 / 0 would give NaN for the bar; a requirement of zero
    // counts as already met.
    levels = PlayerLevelsDefinition({0, 0, 10});
    Start();
    EXPECT_EQ(level->Percentage(), 1.0f);
    EXPECT_TRUE(level->CanLevelUp());
    EXPECT_EQ(xpSlider->Value(), 1.0f);
}

struct TableCase {
    int level;
    bool max;
    float experience;
};

TEST(PlayerLevelsDefinitionTest, LevelsRunFromOneToTheNumberOfEntries) {
    const PlayerLevelsDefinition levels({0, 10, 20, 30});
    const std::vector<TableCase> cases = {
        {-2, false, 0.0f}, {0, false, 0.0f}, {1, false, 10.0f},
        {3, false, 30.0f}, {4, true, 30.0f}, {9, false, 30.0f},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Only the exact entry count is the maximum: level 9 is not, although it reads the last
        // entry's 30. Levels below 1 read entry 0. A level from outside must therefore be brought
        // into range before asking whether it is the maximum.
        EXPECT_EQ(levels.IsMaxLevel(c.level), c.max);
        EXPECT_EQ(levels.ExperienceForLevel(c.level), c.experience);
    }
}

TEST(PlayerLevelsDefinitionTest, LoadsTheTableFromItsJsonText) {
    engine::Log::Clear();
    const PlayerLevelsDefinition levels =
        PlayerLevelsDefinition::FromJson(R"({"experienceRequired":[0,2000,5000],"note":"x"})");
    // The unknown "note" key is skipped without logging an error.
    EXPECT_EQ(levels.experienceRequired, (std::vector<int>{0, 2000, 5000}));
    EXPECT_TRUE(engine::Log::Errors().empty());
}

TEST(PlayerLevelsDefinitionTest, BadTextIsLoggedAndGivesTheOneLevelFallback) {
    const QuietLog quiet;
    const std::vector<std::string> texts = {"", "{\"experienceRequired\":[0,10", "[1,2]",
                                            "{\"experienceRequired\":[]}", "{}"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Cleared for each text so that the count of one error below belongs to this text alone.
        engine::Log::Clear();
        const PlayerLevelsDefinition levels = PlayerLevelsDefinition::FromJson(text);
        EXPECT_EQ(levels.experienceRequired, PlayerLevelsDefinition::kFallbackTable);
        // The fallback has a single entry, and the number of entries is the maximum level.
        EXPECT_TRUE(levels.IsMaxLevel(1)) << "the player simply stays at level 1";
        EXPECT_EQ(engine::Log::Errors().size(), 1u);
    }
    // A file that cannot be found ends like bad text: the fallback table and exactly one logged
    // error.
    engine::Log::Clear();
    const PlayerLevelsDefinition missing =
        PlayerLevelsDefinition::FromFile(std::filesystem::path(ZW_BINARY_DIR) / "no_such.json");
    EXPECT_EQ(missing.experienceRequired, PlayerLevelsDefinition::kFallbackTable);
    EXPECT_EQ(engine::Log::Errors().size(), 1u);
}

}  // namespace
}  // namespace gameplay_test
