// The autopilot playing the built game from a fresh data folder: it gets through the first-run
// tutorial to its first pet, a merge and level 2 within a few game minutes, writes the balance
// CSV as the README gives it, and plays the same run again for the same seed.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/GameRunFixture.h"

namespace {

using e2e::ReadFile;

constexpr const char* kCsvHeader =
    "row,time,area,coins,level,experience,speed,pets,active,income,spent,earned,orb_coins,event,"
    "detail";
constexpr std::size_t kCsvColumns = 15;
// Six game minutes: the tutorial, the first merges and level 2 (about two minutes in today,
// with room for a slower start).
constexpr int kPlayFrames = 6 * 60 * 60;

std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) {
        fields.push_back(field);
    }
    if (!line.empty() && line.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

std::vector<std::string> CsvLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

class AutopilotRunTest : public e2e::GameRunFixture {
protected:
    int Play(const std::string& name, int seed) const {
        return Run("--headless --autopilot --frames " + std::to_string(kPlayFrames) + " --seed " +
                   std::to_string(seed) + " --data-dir " + Path(name + "-data") +
                   " --balance-out " + Path(name + ".csv"));
    }
};

TEST_F(AutopilotRunTest, PlaysThroughTheTutorialToAMergeAndLevelTwoTheSameWayEveryTime) {
    ASSERT_EQ(Play("first", 3), 0) << Output();
    const std::string csv = ReadFile(dir / "first.csv");
    const std::vector<std::string> lines = CsvLines(csv);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines.front(), kCsvHeader);

    std::set<std::string> events;
    std::vector<double> sampleTimes;
    double lastTime = -1.0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> f = CsvFields(lines[i]);
        ASSERT_EQ(f.size(), kCsvColumns) << "line " << i + 1 << ": " << lines[i];
        const double time = std::stod(f[1]);
        EXPECT_GE(time, lastTime) << "line " << i + 1;
        lastTime = time;
        EXPECT_FALSE(f[2].empty()) << "line " << i + 1 << " names no area";
        if (f[0] == "sample") {
            EXPECT_TRUE(f[13].empty() && f[14].empty()) << "line " << i + 1;
            sampleTimes.push_back(time);
        } else {
            ASSERT_EQ(f[0], "moment") << "line " << i + 1;
            EXPECT_FALSE(f[13].empty()) << "line " << i + 1;
            events.insert(f[13] + (f[13] == "level" ? " " + f[14] : ""));
        }
    }
    for (const char* wanted :
         {"first_pet", "merge", "new_kind", "world_open", "world_enter", "level 2"}) {
        EXPECT_EQ(events.count(wanted), 1u) << "no moment " << wanted << " in\n" << csv;
    }
    // A sample every five game seconds, and one at the end.
    ASSERT_GE(sampleTimes.size(), 3u);
    EXPECT_NEAR(sampleTimes[1] - sampleTimes[0], 5.0, 0.05);
    EXPECT_NEAR(sampleTimes.back(), kPlayFrames / 60.0, 0.05);

    ASSERT_EQ(Play("again", 3), 0) << Output();
    EXPECT_EQ(ReadFile(dir / "again.csv"), csv) << "the same seed played another game";
}

TEST_F(AutopilotRunTest, RefusesWhatItCannotPlayWith) {
    EXPECT_EQ(Run("--headless --balance-out " + Path("x.csv")), 2);
    EXPECT_NE(Output().find("--balance-out needs --autopilot"), std::string::npos) << Output();
    e2e::WriteFile(dir / "script.txt", "10 quit\n");
    EXPECT_EQ(Run("--headless --autopilot --script " + Path("script.txt")), 2);
    EXPECT_NE(Output().find("takes no --script"), std::string::npos) << Output();
}

TEST_F(AutopilotRunTest, ABalanceFileThatCannotBeWrittenFailsTheRun) {
    EXPECT_EQ(Run("--headless --autopilot --frames 60 --data-dir " + Path("data") +
                  " --balance-out " + Path("no-such-folder/run.csv")),
              1);
    EXPECT_NE(Output().find("could not write"), std::string::npos) << Output();
}

}  // namespace
