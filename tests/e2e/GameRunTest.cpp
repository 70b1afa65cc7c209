// Runs the built game executable the way a script author or CI would, and checks
// what it leaves behind: exit codes, the store dump and the scene dump.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

namespace fs = std::filesystem;

using GameRunTest = e2e::GameRunFixture;
using e2e::LoadedScene;
using e2e::ReadFile;
using e2e::WriteFile;

// A run of drags and taps across the screen.
const char* kScript =
    "# steer around, tap, press keys\n"
    "5 down 360 400\n"
    "12 move 360 560\n"
    "60 move 520 560\n"
    "110 up\n"
    "130 key space\n"
    "140 down 200 300\n"
    "141 up\n"
    "200 down 360 640\n"
    "230 move 200 400\n"
    "300 up\n";

// Both runs share the script and the seed but write separate dumps, prefs-a.json and prefs-b.json,
// whose texts must match exactly.
TEST_F(GameRunTest, TheSameScriptAndSeedGiveTheSameStoreEveryTime) {
    WriteFile(dir / "play.txt", kScript);
    for (const char* run : {"a", "b"}) {
        // Without this the second run would start from the store the first one left, and the dumps
        // could differ for that reason alone.
        fs::remove_all(dir / "data");
        ASSERT_EQ(Run(std::string("--headless --frames 400 --seed 7 --script ") + Path("play.txt") +
                      " --data-dir " + Path("data") + " --dump-prefs " +
                      Path(std::string("prefs-") + run + ".json")),
                  0)
            << Output();
    }
    const std::string first = ReadFile(dir / "prefs-a.json");
    // ReadFile turns a missing file into empty text, so two missing dumps would compare equal
    // without this check.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, ReadFile(dir / "prefs-b.json"));
}

TEST_F(GameRunTest, AMalformedScriptStopsBeforeTheFirstFrameWithItsLineNumber) {
    WriteFile(dir / "bad.txt", "5 down 10 10\n# fine\n7 jump 3\n");
    // Run also gives -1 for a game ended by a signal, which passes here; the message check below
    // tells a reported script error from a crash.
    EXPECT_NE(Run("--headless --frames 10 --script " + Path("bad.txt") + " --data-dir " +
                  Path("data") + " --dump-scene " + Path("scene.json")),
              0);
    EXPECT_NE(Output().find("line 3"), std::string::npos) << Output();
    EXPECT_FALSE(fs::exists(dir / "scene.json")) << "no frame may run";

    // Here the command is a known one and only its key name is bad.
    WriteFile(dir / "key.txt", "2 key flap\n");
    EXPECT_NE(Run("--headless --frames 10 --script " + Path("key.txt")), 0);
    EXPECT_NE(Output().find("line 1"), std::string::npos) << Output();
}

TEST_F(GameRunTest, HelpAndBadOptions) {
    EXPECT_EQ(Run("--help"), 0);
    // Each Run overwrites out.txt, so the output has to be checked before the next call.
    EXPECT_NE(Output().find("--script FILE"), std::string::npos);
    EXPECT_NE(Run("--size big"), 0);
    EXPECT_NE(Output().find("--size"), std::string::npos);
}

TEST_F(GameRunTest, SceneDumpListsEveryObject) {
    ASSERT_EQ(Run("--headless --scene Showcase --frames 30 --data-dir " + Path("data") +
                  " --dump-scene " + Path("scene.json")),
              0)
        << Output();
    const std::string scene = ReadFile(dir / "scene.json");
    // These are plain text searches, so they depend on the dump's spacing, with one blank after
    // the colon; LoadedScene relies on the same.
    EXPECT_NE(scene.find("\"tag\": \"Player\""), std::string::npos);
    EXPECT_NE(scene.find("\"position\""), std::string::npos);
    EXPECT_EQ(LoadedScene(scene), "Showcase");
}

// With a display (Xvfb), the same script gives the same store windowed as headless.
TEST_F(GameRunTest, WindowedAndHeadlessRunsAgree) {
    // The shell returns non-zero when it can't find the command, and the test is then skipped
    // rather than failed.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    WriteFile(dir / "play.txt", kScript);
    // Each mode gets a data folder of its own, so neither run starts from the other's store.
    ASSERT_EQ(Run("--headless --frames 400 --script " + Path("play.txt") + " --data-dir " +
                  Path("headless") + " --dump-prefs " + Path("headless.json")),
              0)
        << Output();
    // The wrapper is put in front of the executable; its single quotes keep the screen settings
    // together as one argument to xvfb-run.
    ASSERT_EQ(Run("--frames 400 --script " + Path("play.txt") + " --data-dir " + Path("window") +
                      " --dump-prefs " + Path("window.json") + " --screenshot " + Path("shot.png"),
                  "xvfb-run -a -s '-screen 0 720x1280x24'"),
              0)
        << Output();
    EXPECT_EQ(ReadFile(dir / "headless.json"), ReadFile(dir / "window.json"));
    EXPECT_GT(fs::file_size(dir / "shot.png"), 1000u) << "a real picture, not an empty file";
}

}  // namespace

namespace {

// Seeds a store the way a previous run would have left it.
void SeedUserData(const fs::path& dataDir, const std::string& userData) {
    // The store is a local, so it is closed on return, before the game opens the same folder.
    engine::PreferenceStore store(dataDir);
    store.SetString("UserData", userData);
}

TEST_F(GameRunTest, BootLoadsTheStoredLevelModuloTheTable) {
    // One past the end of the shipped level table comes round to its second row, the beach.
    const std::string table = ReadFile(ZW_SOURCE_DIR "/content/data/levels.json");
    // Rows are counted by their "sceneToLoad" key, which works as long as each row has it exactly
    // once.
    int rows = 0;
    for (auto at = table.find("sceneToLoad"); at != std::string::npos;
         at = table.find("sceneToLoad", at + 1)) {
        ++rows;
    }
    // A missing table gives 0 rows, and a single row leaves no second one to come round to.
    ASSERT_GT(rows, 1);
    // With 5 rows this stores 6, and 6 modulo 5 is 1, the second row counting from zero.
    const std::string pastTheEnd = "{\"currentLevel\":" + std::to_string(rows + 1) + "}";
    struct Case {
        const char* stored;  // nullptr: a fresh data folder
        const char* scene;
    };
    // The second entry points into pastTheEnd, which must outlive the array.
    const Case cases[] = {
        {nullptr, "Lobby"},
        {pastTheEnd.c_str(), "Beach"},
        {"not json", "Lobby"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "data");
        // The null case leaves the data folder absent, so the game has to start without one.
        if (c.stored != nullptr) {
            SeedUserData(dir / "data", c.stored);
        }
        ASSERT_EQ(Run("--headless --frames 600 --data-dir " + Path("data") + " --dump-scene " +
                      Path("scene.json") + " --dump-prefs " + Path("prefs.json")),
                  0)
            << Output();
        EXPECT_EQ(LoadedScene(ReadFile(dir / "scene.json")), c.scene) << (c.stored ? c.stored : "");
        // Wrapped in std::string to compare the text, since two char pointers would compare
        // addresses.
        if (c.stored != nullptr && std::string(c.stored) == "not json") {
            EXPECT_NE(Output().find("not json"), std::string::npos) << "the bad value is logged";
            EXPECT_NE(ReadFile(dir / "prefs.json").find("not json"), std::string::npos)
                << "and kept until the first change";
        }
    }
}

}  // namespace
