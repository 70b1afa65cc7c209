// Game moves as a kill finds them: the built game plays a short scripted game (orbs, a merge,
// a sale, a level-up, purchases) and is ended right after its Nth commit to the store, for
// every N in turn (ZW_EXIT_AFTER_COMMIT, README "Preference store"). Two kills one commit apart
// must differ by one whole move: whatever the instant of a kill, the next start finds the
// state before a move or after it.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/GameRunFixture.h"
#include "tests/support/base/QuietLog.h"

namespace {

namespace fs = std::filesystem;

using e2e::WriteFile;
using engine::PreferenceStore;

// The tuning page's defaults, which the seeded store leaves alone.
constexpr int kPetCost = 100;
constexpr int kSellPrice = 20;
constexpr float kMinSpeed = 4.0f;
constexpr float kLevel1Requirement = 2000.0f;

// At 720x1280. The room: its button, the three active slots' views, the sell button, the way
// back. Then the runner goes from the spawn up and left onto the level-up platform, right onto
// the shop, and stands there while the shop sells pets; at last the developer's R resets.
constexpr const char* kMovesScript =
    "# into the room; three equal pets merge; the evolved one is sold\n"
    "20 down 608 111\n"
    "22 up\n"
    "90 down 164 512\n"
    "92 up\n"
    "100 down 360 512\n"
    "102 up\n"
    "110 down 555 512\n"
    "112 up\n"
    "200 down 164 512\n"
    "202 up\n"
    "220 down 360 275\n"
    "222 up\n"
    "260 down 606 113\n"
    "262 up\n"
    "# onto the level-up platform\n"
    "300 down 360 640\n"
    "301 move 300 743\n"
    "406 up\n"
    "# onto the shop, and stay\n"
    "430 down 360 640\n"
    "431 move 480 640\n"
    "536 up\n"
    "# the cheat key's reset of all progress\n"
    "1000 key R\n"
    "1100 quit\n";

// Past both tutorials, with three equal pets to merge, coins for two pets and a full bar.
void Seed(const fs::path& data) {
    PreferenceStore store(data);
    store.SetInt("TutorialHasSeen", 1);
    store.SetInt("LevelUpTutorialHasSeen", 1);
    store.SetInt("PlayerEnergyCoins", 2 * kPetCost + 50);
    store.SetFloat("PlayerExperience", kLevel1Requirement);
    store.SetString("PetsInventory",
                    R"({"actives":["Bunny","Bunny","Bunny"],"inventory":["","","","","","","",)"
                    R"("","","","",""]})");
}

struct Progress {
    int coins = 0;
    float experience = 0.0f;
    int level = 1;
    float speed = 0.0f;
    std::multiset<std::string> pets;
    nlohmann::json all;
};

// What the next start reads: the store opened as the game opens it.
Progress Read(const fs::path& data) {
    const nlohmann::json all = nlohmann::json::parse(PreferenceStore(data).DumpJson());
    Progress p;
    p.all = all;
    p.coins = all.value("PlayerEnergyCoins", 0);
    p.experience = all.value("PlayerExperience", 0.0f);
    p.level = all.value("PlayerCurrentLevel", 1);
    p.speed = all.value("SpeedValue", kMinSpeed);
    const nlohmann::json record =
        nlohmann::json::parse(all.value("PetsInventory", std::string("{}")), nullptr, false);
    for (const char* list : {"actives", "inventory"}) {
        if (record.is_object() && record.contains(list)) {
            for (const nlohmann::json& kind : record[list]) {
                if (kind.is_string() && !kind.get<std::string>().empty()) {
                    p.pets.insert(kind.get<std::string>());
                }
            }
        }
    }
    return p;
}

std::multiset<std::string> Minus(const std::multiset<std::string>& a,
                                 const std::multiset<std::string>& b) {
    std::multiset<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
    return out;
}

struct Move {
    // "purchase", "sale", "merge", "level-up", "reset", "orb or income", "other"; empty when
    // half-done.
    std::string name;
    // What is wrong, for a half-done move.
    std::string fault;
};

// The one move that leads from `a` to `b`.
Move Classify(const Progress& a, const Progress& b) {
    const std::multiset<std::string> added = Minus(b.pets, a.pets);
    const std::multiset<std::string> removed = Minus(a.pets, b.pets);
    const int coins = b.coins - a.coins;
    const std::string numbers =
        "coins " + std::to_string(a.coins) + " -> " + std::to_string(b.coins) + ", pets " +
        std::to_string(a.pets.size()) + " -> " + std::to_string(b.pets.size()) + ", level " +
        std::to_string(a.level) + " -> " + std::to_string(b.level) + ", experience " +
        std::to_string(a.experience) + " -> " + std::to_string(b.experience);
    // Moves of the pets: one commit per purchase, sale and merge is the pets code's part.
    const std::string petsMove = " [pets: one commit per purchase, sale and merge]";
    const bool reset = b.coins == 0 && b.experience == 0.0f && b.level == 1 &&
                       b.speed == kMinSpeed && b.pets.empty();
    if (reset && (a.coins != 0 || a.level != 1 || !a.pets.empty())) {
        return {"reset", ""};
    }
    if (b.level == a.level + 1) {
        const bool whole = added.empty() && removed.empty() && coins == 0 &&
                           b.experience == std::max(a.experience - kLevel1Requirement, 0.0f) &&
                           b.speed == kMinSpeed;
        return whole ? Move{"level-up", ""}
                     : Move{"", "a level-up with only part of its changes: " + numbers};
    }
    if (b.level != a.level) {
        return {"", "the level changed by no whole move (a part of a reset?): " + numbers};
    }
    if (added.size() == 1 && removed.empty()) {
        return coins == -kPetCost
                   ? Move{"purchase", ""}
                   : Move{"", "a pet more without its price paid: " + numbers + petsMove};
    }
    if (added.size() == 1 && removed.size() == 3 && removed.count(*removed.begin()) == 3 &&
        added.count(*removed.begin()) == 0) {
        return coins == 0 ? Move{"merge", ""}
                          : Move{"", "a merge that changed the coins: " + numbers + petsMove};
    }
    if (added.empty() && !removed.empty()) {
        return coins == kSellPrice * static_cast<int>(removed.size())
                   ? Move{"sale", ""}
                   : Move{"", "pets gone without their whole price paid: " + numbers + petsMove};
    }
    if (!added.empty() || !removed.empty()) {
        return {"", "pets changed by no move of the game: " + numbers + petsMove};
    }
    if (coins < 0) {
        return {"", "coins gone with no pet for them (half a purchase, or of a reset): " + numbers +
                        petsMove};
    }
    if (b.experience < a.experience) {
        return {"", "experience lost without a level-up: " + numbers};
    }
    if (coins > 0 || b.experience != a.experience || b.speed != a.speed) {
        return {"orb or income", ""};
    }
    return {"other", ""};
}

class StoreMovesRunTest : public e2e::GameRunFixture {
protected:
    fs::path Data(int kill) const { return dir / ("kill-" + std::to_string(kill)); }

    // Starts the script on a copy of the seeded store, to end right after commit `kill`.
    pid_t Start(int kill) const {
        fs::create_directories(Data(kill));
        fs::copy_file(dir / "seed" / PreferenceStore::kFileName,
                      Data(kill) / PreferenceStore::kFileName);
        const pid_t child = ::fork();
        if (child == 0) {
            const std::string output = (dir / ("kill-" + std::to_string(kill) + ".txt")).string();
            std::freopen(output.c_str(), "w", stdout);
            ::dup2(STDOUT_FILENO, STDERR_FILENO);
            ::setenv("ZW_EXIT_AFTER_COMMIT", std::to_string(kill).c_str(), 1);
            const std::string script = (dir / "play.txt").string();
            const std::string data = Data(kill).string();
            ::execl(ZW_GAME_EXE, ZW_GAME_EXE, "--headless", "--debug", "--frames", "2000", "--seed",
                    "3", "--script", script.c_str(), "--data-dir", data.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return child;
    }
};

TEST_F(StoreMovesRunTest, AKillRightAfterAnyCommitLeavesNoMoveHalfDone) {
    const QuietLog quiet;
    Seed(dir / "seed");
    WriteFile(dir / "play.txt", kMovesScript);
    // The sanitizer build runs several times slower: there, pairs of kills one commit apart
    // at every third commit.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kEvery = 3;
#else
    constexpr int kEvery = 1;
#endif
    constexpr int kParallel = 4;
    constexpr int kMostCommits = 1000;
    const auto wanted = [&](int kill) { return kill % kEvery == 0 || kill % kEvery == 1; };

    std::map<int, Progress> states;
    states[0] = Read(dir / "seed");
    int last = -1;  // the last commit of the whole run, once a run ended by itself
    for (int next = 1; last < 0 && next < kMostCommits;) {
        std::map<int, pid_t> running;
        for (; static_cast<int>(running.size()) < kParallel; ++next) {
            if (wanted(next)) {
                running[next] = Start(next);
            }
        }
        for (const auto& [commit, pid] : running) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status)) << "commit " << commit;
            const int code = WEXITSTATUS(status);
            if (code == 0) {
                // It ended before that commit: the run makes one commit fewer.
                last = last < 0 ? commit - 1 : std::min(last, commit - 1);
                continue;
            }
            ASSERT_EQ(code, PreferenceStore::kExitAfterCommitStatus)
                << e2e::ReadFile(dir / ("kill-" + std::to_string(commit) + ".txt"));
            states[commit] = Read(Data(commit));
            fs::remove_all(Data(commit));
        }
    }
    ASSERT_GT(last, 0) << "the run ended within " << kMostCommits << " commits";

    std::map<std::string, int> moves;
    for (const auto& [commit, after] : states) {
        const auto before = states.find(commit - 1);
        if (commit > last || before == states.end()) {
            continue;
        }
        const Move move = Classify(before->second, after);
        EXPECT_TRUE(move.fault.empty())
            << "commit " << commit << ": " << move.fault << "\n  before: " << before->second.all
            << "\n  after:  " << after.all;
        ++moves[move.name];
    }
    // The script plays every move, so that the checks above have met each (a sample of the
    // commits may miss some).
    if (kEvery == 1) {
        EXPECT_GT(moves["orb or income"], 0);
        EXPECT_GE(moves["purchase"], 2) << "among " << last << " commits";
        EXPECT_EQ(moves["merge"], 1);
        EXPECT_EQ(moves["sale"], 1);
        EXPECT_EQ(moves["level-up"], 1);
        EXPECT_EQ(moves["reset"], 1);
    }
}

}  // namespace
