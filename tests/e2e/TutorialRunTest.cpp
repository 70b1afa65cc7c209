// The first-run tutorial played by the built game from its checked-in input scripts on an
// empty data folder, and a rerun after quitting once the pets were bought.
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

namespace fs = std::filesystem;

using e2e::ReadFile;
using e2e::WriteFile;

const fs::path kScripts = fs::path(ZW_SOURCE_DIR) / "tests" / "e2e" / "scripts";
// Far more than any script takes: each ends with its own quit.
constexpr const char* kFrames = "--frames 20000";
constexpr const char* kRoomMarker = "# Tap the inventory button";

class TutorialRunTest : public e2e::GameRunFixture {
protected:
    fs::path Data() const { return dir / "data"; }
    int Play(const fs::path& script) const {
        return Run(std::string("--headless ") + kFrames + " --script \"" + script.string() +
                   "\" --data-dir " + Path("data") + " --dump-scene " + Path("scene.json"));
    }
    int Stored(const char* key) const { return engine::PreferenceStore(Data()).GetInt(key, 0); }
    nlohmann::json Pets() const {
        return nlohmann::json::parse(engine::PreferenceStore(Data()).GetString("PetsInventory"),
                                     nullptr, false);
    }
    // The runner's place when the run ended.
    nlohmann::json Runner() const {
        const nlohmann::json player = e2e::DumpedObject(ReadFile(dir / "scene.json"), "Player");
        return player.is_object() ? player.value("position", nlohmann::json()) : nlohmann::json();
    }
    // Ended in the first world (the beach, 300 units to the lobby's left) with one evolved pet
    // in the first active slot and the tutorial seen.
    void ExpectTutorialDone() const {
        EXPECT_EQ(Stored("TutorialHasSeen"), 1);
        const nlohmann::json runner = Runner();
        ASSERT_TRUE(runner.is_object());
        EXPECT_LT(runner["x"].get<float>(), -200.0f);
        const nlohmann::json pets = Pets();
        ASSERT_TRUE(pets.is_object());
        EXPECT_EQ(pets["actives"], nlohmann::json::array({"Jackalope", "", ""}));
    }
};

TEST_F(TutorialRunTest, TheFirstRunScriptLeadsANewPlayerIntoTheFirstWorld) {
    ASSERT_EQ(Play(kScripts / "first-run-tutorial.txt"), 0) << Output();
    ExpectTutorialDone();
    EXPECT_EQ(Output().find("[error]"), std::string::npos) << Output();
}

// The script aims at what the tutorial shows and waits for it, so other timings lead through
// as well: a faster runner (which left the frame-exact recording short of the merge), cheaper
// and dearer pets.
TEST_F(TutorialRunTest, TheFirstRunScriptStillLeadsThroughWhenTheTuningChanges) {
    struct Case {
        const char* what;
        void (*tune)(engine::PreferenceStore&);
    };
    const Case cases[] = {
        {"a faster runner",
         [](engine::PreferenceStore& store) { store.SetFloat("DebugFloatBase Speed", 7.0f); }},
        {"cheaper pets",
         [](engine::PreferenceStore& store) { store.SetInt("DebugIntBase Cost Of Pets", 60); }},
        // The tutorial's orb pays for its three pets at the stored price, not the built-in one.
        {"dearer pets",
         [](engine::PreferenceStore& store) { store.SetInt("DebugIntBase Cost Of Pets", 500); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Data());
        {
            engine::PreferenceStore store(Data());
            c.tune(store);
        }
        ASSERT_EQ(Play(kScripts / "first-run-tutorial.txt"), 0) << Output();
        ExpectTutorialDone();
    }
}

TEST_F(TutorialRunTest, QuittingAfterBuyingThenRerunningStillCompletes) {
    // The first script as far as the room; then, a frame after its last line, wait for the
    // third pet (the tutorial points at the room's button then) and quit.
    std::istringstream full(ReadFile(kScripts / "first-run-tutorial.txt"));
    std::string cut;
    int last = 0;
    for (std::string line; std::getline(full, line) && line.rfind(kRoomMarker, 0) != 0;) {
        cut += line + "\n";
        if (!line.empty() && line[0] != '#') {
            last = std::stoi(line);
        }
    }
    ASSERT_GT(last, 0);
    const std::string after = std::to_string(last + 1);
    cut += after + " wait active PointingHandUI\n" + after + " quit\n";
    WriteFile(dir / "buy-and-quit.txt", cut);
    ASSERT_EQ(Play(dir / "buy-and-quit.txt"), 0) << Output();
    EXPECT_EQ(Stored("TutorialHasSeen"), 0);
    EXPECT_EQ(Pets()["actives"], nlohmann::json::array({"Bunny", "Bunny", "Bunny"}));

    // The launcher is back; the rerun buys nothing more and merges the three.
    ASSERT_EQ(Play(kScripts / "first-run-tutorial-rerun.txt"), 0) << Output();
    ExpectTutorialDone();
}

}  // namespace
