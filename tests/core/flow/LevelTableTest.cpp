/*
 * Checks how level rows are read from JSON text and how a level number outside the table is still
 * turned into a row. LoadLevelDefinitions makes the rows, LevelDefinitionScriptable holds them and
 * the loader looks them up. Bad data gives an empty result and a log entry instead of a failure,
 * so the tests also count logged errors.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flow/DefaultLevelLoader.h"
#include "core/flow/DefaultLevelLoaderScriptable.h"
#include "core/flow/LevelDefinitionScriptable.h"
#include "engine/base/Log.h"
#include "tests/support/base/QuietLog.h"

namespace {

using engine::Log;

std::vector<std::string> Scenes(const std::vector<LevelDefinition>& rows) {
    std::vector<std::string> scenes;
    for (const LevelDefinition& row : rows) {
        scenes.push_back(row.sceneToLoad);
    }
    return scenes;
}

class LevelTableTest : public ::testing::Test {
protected:
    const QuietLog quiet;
};

TEST_F(LevelTableTest, LoadsTheRowsOfTheDataAssetInOrder) {
    const auto rows = LoadLevelDefinitions(
        R"({"levels":[{"sceneToLoad":"Lobby"},{"sceneToLoad":"World1","note":"x"},{}]})");
    // The row without a scene is kept with an empty name, so the rows around it keep their
    // numbers. It is logged as level 2 because levels count from 0, and it is not counted as an
    // error.
    EXPECT_EQ(Scenes(rows), (std::vector<std::string>{"Lobby", "World1", ""}));
    EXPECT_TRUE(Log::Errors().empty());
    EXPECT_TRUE(Log::Contains("level 2 names no scene"));
}

TEST_F(LevelTableTest, BadTextGivesAnEmptyTableAndOneError) {
    const char* const cases[] = {"",   "{\"levels\":[",   "[]",
                                 "{}", "{\"levels\":[]}", "{\"levels\":\"Lobby\"}"};
    for (const char* text : cases) {
        // Errors add up in the log, so without this the second case would already count two.
        Log::Clear();
        EXPECT_TRUE(LoadLevelDefinitions(text).empty()) << text;
        EXPECT_EQ(Log::Errors().size(), 1u) << text;
    }
}

TEST_F(LevelTableTest, LevelsWrapAroundTheTable) {
    LevelDefinitionScriptable table{std::vector<LevelDefinition>{
        LevelDefinition("A"), LevelDefinition("B"), LevelDefinition("C")}};
    DefaultLevelLoader loader(&table);
    // With three rows, 7 leaves 1 and gives B, and 302 leaves 2 and gives C. Level -1 must land on
    // row 2, although the C++ remainder of -1 by 3 is -1.
    const int levels[] = {0, 1, 2, 3, 7, 302, -1};
    const char* const expected[] = {"A", "B", "C", "A", "B", "C", "C"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(loader.Load(levels[i]).sceneToLoad, expected[i]) << "level " << levels[i];
    }
}

TEST_F(LevelTableTest, LookupsServeTheTableAsItWasAtTheFirstLookup) {
    LevelDefinitionScriptable table{std::vector<LevelDefinition>{LevelDefinition("A")}};
    EXPECT_EQ(table.GetDefinition(0).sceneToLoad, "A");
    // The first lookup fixed what is served, so a change to the rows has to come before it.
    table.definitions[0].sceneToLoad = "Changed";
    EXPECT_EQ(table.GetDefinition(0).sceneToLoad, "A");
}

TEST_F(LevelTableTest, TheLoaderAssetMakesItsLoaderOnce) {
    LevelDefinitionScriptable table{std::vector<LevelDefinition>{LevelDefinition("A")}};
    DefaultLevelLoaderScriptable asset(&table);
    ILevelLoader& first = asset.LevelLoader();
    EXPECT_EQ(&asset.LevelLoader(), &first);
    // With a single row any level wraps to row 0, here 5.
    EXPECT_EQ(first.Load(5).sceneToLoad, "A");
}

TEST_F(LevelTableTest, AnEmptyTableIsLoggedInsteadOfDividingByZero) {
    LevelDefinitionScriptable table;
    DefaultLevelLoader loader(&table);
    EXPECT_EQ(loader.Load(3).sceneToLoad, "");
    EXPECT_EQ(Log::Errors().size(), 1u);
}

}  // namespace
