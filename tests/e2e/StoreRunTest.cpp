// The preference store as the player meets it through the game executable: kills at random
// moments, a second copy of the game on the same folder, a store it may only read, dumps that
// cannot be written.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

namespace fs = std::filesystem;

using GameRunTest = e2e::GameRunFixture;
using e2e::ReadFile;
using e2e::WriteFile;
using engine::PreferenceStore;

// One long press that circles slowly: the runner sweeps the lobby and takes an orb every few
// dozen frames, so the store is written all along.
std::string CirclingScript(int frames) {
    std::string script = "5 down 360 400\n";
    for (int frame = 6; frame < frames; frame += 3) {
        const double angle = frame * 0.01;
        script += std::to_string(frame) + " move " +
                  std::to_string(360.0 + 120.0 * std::cos(angle)) + " " +
                  std::to_string(400.0 + 120.0 * std::sin(angle)) + "\n";
    }
    return script;
}

// Starts the game in the background, its output going to `output`.
pid_t Launch(const std::vector<std::string>& args, const fs::path& output) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(ZW_GAME_EXE)};
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(ZW_GAME_EXE, argv.data());
        ::_exit(127);
    }
    return child;
}

struct Row {
    std::string kind;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string text;

    bool operator==(const Row&) const = default;
};

// Every row committed to the file at this moment, as another process reading it sees them.
// False when SQLite could not read (the writer stopped in the middle of resetting its WAL).
bool Snapshot(const fs::path& file, std::map<std::string, Row>& rows) {
    rows.clear();
    if (!fs::exists(file)) {
        return true;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    if (rc == SQLITE_ERROR) {
        // No table yet: the game has not written anything.
        sqlite3_close(db);
        return true;
    }
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(select)) != SQLITE_ROW) {
            break;
        }
        Row row;
        row.kind = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        row.integer = sqlite3_column_int64(select, 2);
        row.real = sqlite3_column_double(select, 2);
        if (const unsigned char* text = sqlite3_column_text(select, 2)) {
            row.text = reinterpret_cast<const char*>(text);
        }
        rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] = row;
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rc == SQLITE_DONE;
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
                return 0;
            },
            &result, nullptr);
    }
    sqlite3_close(db);
    return result;
}

// The named object's "active" flag in a scene dump.
bool ActiveInDump(const std::string& dump, const std::string& name) {
    const nlohmann::json object = e2e::DumpedObject(dump, name);
    if (!object.is_object()) {
        ADD_FAILURE() << "no object " << name << " in the scene dump";
        return false;
    }
    return object.value("active", false);
}

int StoredCoins(const fs::path& dump) {
    const nlohmann::json json = nlohmann::json::parse(ReadFile(dump), nullptr, false);
    return json.is_object() && json.contains("PlayerEnergyCoins")
               ? json["PlayerEnergyCoins"].get<int>()
               : -1;
}

// What the next boot will read of a store whose writer is stopped: the file and its WAL copied
// aside, without the shared index. Read in place, a commit whose WAL frames are all written
// but whose index entry is not yet would be missed, though the next boot recovers it from the
// WAL; read from the copy, the WAL is recovered the same way.
bool StoppedSnapshot(const fs::path& file, const fs::path& aside,
                     std::map<std::string, Row>& rows) {
    fs::remove_all(aside);
    fs::create_directories(aside);
    std::error_code error;
    for (const std::string suffix : {"", "-wal"}) {
        const fs::path from = file.string() + suffix;
        if (fs::exists(from)) {
            fs::copy_file(from, aside / (file.filename().string() + suffix), error);
            if (error) {
                return false;
            }
        }
    }
    return Snapshot(aside / file.filename(), rows);
}

// The runs below leave a file only this user may write; a root test runner, who may write
// anything, plays them as nobody.
std::string Unprivileged(const fs::path& owned) {
    if (::geteuid() != 0) {
        return "";
    }
    constexpr uid_t kNobody = 65534;
    for (const auto& entry : fs::recursive_directory_iterator(owned)) {
        ::lchown(entry.path().c_str(), kNobody, kNobody);
    }
    ::chown(owned.c_str(), kNobody, kNobody);
    return "setpriv --reuid=65534 --regid=65534 --clear-groups";
}

TEST_F(GameRunTest, EveryValueCommittedBeforeAKillIsReadAtTheNextBoot) {
    constexpr int kKills = 20;
    WriteFile(dir / "play.txt", CirclingScript(400000));
    const fs::path data = dir / "data";
    const fs::path file = data / PreferenceStore::kFileName;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> playMilliseconds(0, 600);
    // Kills that came after more writes than the first one seen.
    int killsMidPlay = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        std::map<std::string, Row> before;
        ASSERT_TRUE(Snapshot(file, before));
        const pid_t game =
            Launch({"--headless", "--frames", "2000000", "--seed", std::to_string(kill), "--script",
                    (dir / "play.txt").string(), "--data-dir", data.string()},
                   dir / "play-out.txt");
        ASSERT_GT(game, 0);
        // A failed check below must not leave a stopped game behind.
        struct KillOnExit {
            pid_t pid;
            bool reaped = false;
            ~KillOnExit() {
                if (!reaped) {
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, nullptr, 0);
                }
            }
        } killOnExit{game};
        // The moment counts from the start of play, once the coins move (an orb, a pet bought;
        // the boot writes other keys): starting takes longest in the sanitizer build.
        std::map<std::string, Row> now;
        const auto coins = [](const std::map<std::string, Row>& rows) {
            const auto found = rows.find("PlayerEnergyCoins");
            return found != rows.end() ? found->second.integer : -1;
        };
        for (int i = 0; i < 30000 && (!Snapshot(file, now) || coins(now) == coins(before)); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_NE(coins(now), coins(before))
            << "the game never played: " << ReadFile(dir / "play-out.txt");
        std::this_thread::sleep_for(std::chrono::milliseconds(playMilliseconds(random)));
        // Stopped, the game commits nothing more: what the store holds now, read as the next
        // boot will read it, is exactly what was written before the kill.
        int status = 0;
        std::map<std::string, Row> written;
        bool read = false;
        for (int attempt = 0; attempt < 50 && !read; ++attempt) {
            ::kill(game, SIGSTOP);
            ASSERT_EQ(::waitpid(game, &status, WUNTRACED), game);
            ASSERT_TRUE(WIFSTOPPED(status)) << ReadFile(dir / "play-out.txt");
            read = StoppedSnapshot(file, dir / "stopped", written);
            if (!read) {
                ::kill(game, SIGCONT);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        ASSERT_TRUE(read);
        ::kill(game, SIGKILL);
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        killOnExit.reaped = true;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        ASSERT_EQ(Run("--headless --frames 1 --data-dir " + Path("data") + " --dump-prefs " +
                      Path("boot.json")),
                  0)
            << Output();
        EXPECT_EQ(Output().find("preference store"), std::string::npos) << Output();
        EXPECT_EQ(IntegrityCheck(file), "ok");
        const nlohmann::json boot = nlohmann::json::parse(ReadFile(dir / "boot.json"));
        for (const auto& [key, row] : written) {
            ASSERT_TRUE(boot.contains(key)) << key;
            const nlohmann::json& value = boot[key];
            if (row.kind == "int") {
                EXPECT_EQ(value.get<std::int64_t>(), row.integer) << key;
            } else if (row.kind == "float") {
                EXPECT_EQ(static_cast<float>(value.get<double>()), static_cast<float>(row.real))
                    << key;
            } else {
                EXPECT_EQ(value.get<std::string>(), row.text) << key;
            }
        }
        killsMidPlay += written != now;
    }
    EXPECT_GE(killsMidPlay, kKills / 4) << "kills must come while the game writes";
}

TEST_F(GameRunTest, ASecondCopyOnTheSameFolderSaysSoAndLosesNoneOfTheFirstsWrites) {
    WriteFile(dir / "play.txt", CirclingScript(6000));
    for (const char* folder : {"alone", "shared"}) {
        PreferenceStore seed(dir / folder);
        seed.SetInt("PlayerEnergyCoins", 1000);
    }
    const std::string frames = "6000";
    const std::vector<std::string> first{
        "--headless", "--frames", frames, "--script", (dir / "play.txt").string(), "--data-dir"};
    const auto withDir = [&](const char* folder, const char* dump) {
        std::vector<std::string> args = first;
        args.push_back((dir / folder).string());
        args.push_back("--dump-prefs");
        args.push_back((dir / dump).string());
        return args;
    };
    // What the first copy earns on its own.
    int status = 0;
    const pid_t alone = Launch(withDir("alone", "alone.json"), dir / "alone-out.txt");
    ASSERT_EQ(::waitpid(alone, &status, 0), alone);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(dir / "alone-out.txt");
    const int earned = StoredCoins(dir / "alone.json");
    ASSERT_NE(earned, 1000) << "the run earns and spends";

    const pid_t a = Launch(withDir("shared", "a.json"), dir / "a-out.txt");
    // The WAL appears with the first copy's first write, so it holds the folder by then.
    const fs::path wal = dir / "shared" / (std::string(PreferenceStore::kFileName) + "-wal");
    for (int i = 0; i < 5000 && !fs::exists(wal); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(fs::exists(wal));
    WriteFile(dir / "short.txt", CirclingScript(600));
    EXPECT_EQ(Run("--headless --frames 600 --script " + Path("short.txt") + " --data-dir " +
                  Path("shared") + " --dump-prefs " + Path("b.json") + " --dump-scene " +
                  Path("b-scene.json")),
              0)
        << Output();
    EXPECT_NE(Output().find("another copy of the game is using the same data folder"),
              std::string::npos)
        << Output();
    EXPECT_TRUE(ActiveInDump(ReadFile(dir / "b-scene.json"), "Banner")) << "told on screen";

    ASSERT_EQ(::waitpid(a, &status, 0), a);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(dir / "a-out.txt");
    EXPECT_EQ(ReadFile(dir / "a.json"), ReadFile(dir / "alone.json"))
        << "the first copy played and saved as if alone";
    ASSERT_EQ(Run("--headless --frames 5 --data-dir " + Path("shared") + " --dump-prefs " +
                  Path("after.json") + " --dump-scene " + Path("after-scene.json")),
              0);
    EXPECT_EQ(StoredCoins(dir / "after.json"), earned) << "every write of the first copy is kept";
    EXPECT_FALSE(ActiveInDump(ReadFile(dir / "after-scene.json"), "Banner"));
}

TEST_F(GameRunTest, AReadOnlyStorePlaysOnWithItsValuesAndSaysSoOnScreen) {
    const fs::path data = dir / "data";
    {
        PreferenceStore seed(data);
        seed.SetInt("PlayerEnergyCoins", 5000);
    }
    const fs::path out = dir / "out";
    fs::create_directories(out);
    ::chmod(out.c_str(), 0777);
    ::chmod(dir.c_str(), 0755);
    // The same run on a writable copy: what playing on from the saved values gives.
    fs::copy(data, dir / "copy");
    const std::string wrapper = Unprivileged(data);
    // The unprivileged player must reach the game and its content: a checkout inside a
    // private home folder keeps them out.
    if (!wrapper.empty() && std::system((wrapper + " test -x \"" ZW_GAME_EXE "\" -a -r \"" +
                                         ZW_SOURCE_DIR "/content/data/levels.json\"")
                                            .c_str()) != 0) {
        GTEST_SKIP() << "the checkout is not readable by an unprivileged user";
    }
    ::chmod((data / PreferenceStore::kFileName).c_str(), 0400);
    ::chmod(data.c_str(), 0500);
    const std::string before = ReadFile(data / PreferenceStore::kFileName);

    WriteFile(out / "play.txt", CirclingScript(3000));
    ASSERT_EQ(Run("--headless --frames 3000 --script " + Path("out/play.txt") + " --data-dir " +
                      Path("data") + " --dump-prefs " + Path("out/prefs.json") + " --dump-scene " +
                      Path("out/scene.json"),
                  wrapper),
              0)
        << Output();
    EXPECT_NE(Output().find("the data folder is read-only"), std::string::npos) << Output();
    EXPECT_NE(Output().find("Permission denied"), std::string::npos) << Output();
    EXPECT_EQ(Output().find("No such file"), std::string::npos) << Output();
    ASSERT_EQ(Run("--headless --frames 3000 --script " + Path("out/play.txt") + " --data-dir " +
                  Path("copy") + " --dump-prefs " + Path("copy.json")),
              0);
    EXPECT_EQ(ReadFile(out / "prefs.json"), ReadFile(dir / "copy.json"))
        << "play goes on from the saved values";
    EXPECT_TRUE(ActiveInDump(ReadFile(out / "scene.json"), "Banner"));
    EXPECT_EQ(ReadFile(data / PreferenceStore::kFileName), before);

    // A dump into a folder the player may not write fails the run, with the reason.
    EXPECT_NE(Run("--headless --frames 1 --data-dir " + Path("data") + " --dump-prefs " +
                      Path("data/prefs.json"),
                  wrapper),
              0);
    EXPECT_NE(Output().find("Permission denied"), std::string::npos) << Output();
    ::chmod(data.c_str(), 0700);
}

// The banner's words in a scene dump; empty when it is hidden.
std::string BannerText(const std::string& dump) {
    if (!ActiveInDump(dump, "Banner")) {
        return {};
    }
    const nlohmann::json scene = nlohmann::json::parse(dump, nullptr, false);
    bool inBanner = false;
    for (const nlohmann::json& o : scene["objects"]) {
        // The banner's label is the object after it.
        if (inBanner && o.value("name", std::string()) == "Text") {
            return o.value("text", std::string());
        }
        inBanner = o.value("name", std::string()) == "Banner";
    }
    return {};
}

// SQL run straight on a file, as another program or a hand edit would.
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message != nullptr ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// The first-run tutorial up to its third pet: an orb taken, pets bought, from the defaults.
std::string OrbAndPetsScript() {
    std::istringstream full(
        ReadFile(fs::path(ZW_SOURCE_DIR) / "tests" / "e2e" / "scripts" / "first-run-tutorial.txt"));
    std::string cut;
    for (std::string line; std::getline(full, line) && line.rfind("# Tap the inventory", 0) != 0;) {
        cut += line + "\n";
    }
    return cut + "2800 quit\n";
}

TEST_F(GameRunTest, AnotherProgramsFileStaysByteIdenticalWhileTheGamePlaysFromTheDefaults) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"no prefs table",
         "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT);"
         "INSERT INTO notes(text) VALUES('keep me')"},
        {"prefs of another shape",
         "CREATE TABLE prefs(name TEXT, data BLOB);"
         "INSERT INTO prefs VALUES('PlayerEnergyCoins', x'01')"},
    };
    WriteFile(dir / "play.txt", OrbAndPetsScript());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        const fs::path file = data / PreferenceStore::kFileName;
        Sql(file, c.sql);
        const std::string before = ReadFile(file);
        ASSERT_EQ(Run("--headless --frames 3000 --script " + Path("play.txt") + " --data-dir " +
                      Path("data") + " --dump-prefs " + Path("prefs.json") + " --dump-scene " +
                      Path("scene.json")),
                  0)
            << Output();
        EXPECT_EQ(ReadFile(file), before) << "byte for byte";
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1)
            << "nothing beside it";
        const nlohmann::json prefs = nlohmann::json::parse(ReadFile(dir / "prefs.json"));
        EXPECT_NE(prefs.value("PetsInventory", std::string()).find("Bunny"), std::string::npos)
            << "the run took an orb and bought pets, in memory: " << prefs.dump();
        EXPECT_EQ(BannerText(ReadFile(dir / "scene.json")),
                  "Progress can't be saved: the save file was made by another program");
        const std::string out = Output();
        const auto first = out.find("found a file of another program");
        EXPECT_NE(first, std::string::npos) << out;
        EXPECT_EQ(out.find("preference store", out.find('\n', first)), std::string::npos)
            << "one log line: " << out;
    }
}

TEST_F(GameRunTest, ACoinRowOfAnotherKindOutlivesAnOrbAndIsReportedAtTheNextStart) {
    WriteFile(dir / "play.txt", CirclingScript(1500));
    for (const char* row :
         {"('PlayerEnergyCoins', 'float', 1600.0)", "('PlayerEnergyCoins', 'string', '1600')"}) {
        SCOPED_TRACE(row);
        const fs::path data = dir / "data";
        fs::remove_all(data);
        {
            PreferenceStore seed(data);
            seed.SetInt("TutorialHasSeen", 1);
        }
        const fs::path file = data / PreferenceStore::kFileName;
        Sql(file, std::string("INSERT INTO prefs VALUES") + row);
        ASSERT_EQ(Run("--headless --frames 1500 --script " + Path("play.txt") + " --data-dir " +
                      Path("data") + " --dump-prefs " + Path("prefs.json") + " --dump-scene " +
                      Path("scene.json")),
                  0)
            << Output();
        EXPECT_GT(StoredCoins(dir / "prefs.json"), 0) << "orbs were taken";
        EXPECT_EQ(BannerText(ReadFile(dir / "scene.json")),
                  "Saved values that could not be read are kept aside: PlayerEnergyCoins");
        EXPECT_NE(Output().find("\"PlayerEnergyCoins\" holds a value of kind"), std::string::npos)
            << Output();

        ASSERT_EQ(Run("--headless --frames 5 --data-dir " + Path("data") + " --dump-scene " +
                      Path("next.json")),
                  0)
            << Output();
        EXPECT_EQ(BannerText(ReadFile(dir / "next.json")),
                  "Saved values that could not be read are kept aside: PlayerEnergyCoins");
        EXPECT_NE(Output().find("keeps rows that could not be read, of the keys "
                                "\"PlayerEnergyCoins\""),
                  std::string::npos)
            << Output();
        std::map<std::string, Row> rows;
        ASSERT_TRUE(Snapshot(file, rows));
        EXPECT_EQ(rows["PlayerEnergyCoins"].kind, "int");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* kept = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs_unreadable", -1, &kept, nullptr),
            SQLITE_OK);
        ASSERT_EQ(sqlite3_step(kept), SQLITE_ROW);
        EXPECT_EQ(
            std::string("('PlayerEnergyCoins', '") +
                reinterpret_cast<const char*>(sqlite3_column_text(kept, 0)) + "', " +
                (sqlite3_column_type(kept, 1) == SQLITE_TEXT
                     ? "'" +
                           std::string(
                               reinterpret_cast<const char*>(sqlite3_column_text(kept, 1))) +
                           "'"
                     : std::to_string(static_cast<int>(sqlite3_column_double(kept, 1))) + ".0") +
                ")",
            row);
        EXPECT_EQ(sqlite3_step(kept), SQLITE_DONE) << "kept once";
        sqlite3_finalize(kept);
        sqlite3_close(db);
    }
}

// A game ended right after some commits leaves them in the WAL alone; the folder then turns
// read-only, and SQLite cannot make the index it needs to read that WAL in place.
TEST_F(GameRunTest, AnUnfinishedWalInAReadOnlyFolderIsPlayedOnNotShownAsANewGame) {
    const fs::path data = dir / "data";
    {
        PreferenceStore seed(data);
        seed.SetInt("TutorialHasSeen", 1);
        seed.SetInt("PlayerEnergyCoins", 5000);
    }
    WriteFile(dir / "play.txt", CirclingScript(3000));
    ASSERT_EQ(
        Run("--headless --frames 3000 --script " + Path("play.txt") + " --data-dir " + Path("data"),
            "ZW_EXIT_AFTER_COMMIT=30"),
        PreferenceStore::kExitAfterCommitStatus)
        << Output();
    const fs::path file = data / PreferenceStore::kFileName;
    const std::string wal = file.string() + "-wal";
    ASSERT_GT(fs::file_size(wal), 0u);
    fs::copy(data, dir / "copy");
    fs::remove(file.string() + "-shm");
    const fs::path out = dir / "out";
    fs::create_directories(out);
    ::chmod(out.c_str(), 0777);
    ::chmod(dir.c_str(), 0755);
    const std::string wrapper = Unprivileged(data);
    if (!wrapper.empty() && std::system((wrapper + " test -x \"" ZW_GAME_EXE "\" -a -r \"" +
                                         ZW_SOURCE_DIR "/content/data/levels.json\"")
                                            .c_str()) != 0) {
        GTEST_SKIP() << "the checkout is not readable by an unprivileged user";
    }
    ::chmod(data.c_str(), 0500);
    const std::string before = ReadFile(file);
    const std::string walBefore = ReadFile(wal);

    ASSERT_EQ(Run("--headless --frames 5 --data-dir " + Path("data") + " --dump-prefs " +
                      Path("out/prefs.json") + " --dump-scene " + Path("out/scene.json"),
                  wrapper),
              0)
        << Output();
    // What the next start on a writable folder reads.
    ASSERT_EQ(Run("--headless --frames 1 --data-dir " + Path("copy") + " --dump-prefs " +
                  Path("copy.json")),
              0);
    EXPECT_GT(StoredCoins(dir / "copy.json"), 5000) << "the WAL holds the coins of orbs";
    EXPECT_EQ(StoredCoins(out / "prefs.json"), StoredCoins(dir / "copy.json"));
    EXPECT_EQ(BannerText(ReadFile(out / "scene.json")),
              "Progress can't be saved: the data folder is read-only");
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(ReadFile(wal), walBefore);
    ::chmod(data.c_str(), 0700);
}

TEST_F(GameRunTest, ADumpOntoAFullDiskFailsTheRun) {
    EXPECT_EQ(Run("--headless --frames 1 --data-dir " + Path("data") + " --dump-prefs /dev/full"),
              1);
    EXPECT_NE(Output().find("No space left on device"), std::string::npos) << Output();
}

TEST_F(GameRunTest, AnEmptyDataFolderOrAFolderAsScriptIsRefused) {
    EXPECT_EQ(Run("--headless --frames 1 --data-dir \"\""), 2);
    EXPECT_NE(Output().find("--data-dir needs a value"), std::string::npos) << Output();
    EXPECT_EQ(Run("--headless --frames 1 --data-dir " + Path("data") + " --script " + Path("")), 2);
    EXPECT_NE(Output().find("it is a folder"), std::string::npos) << Output();
}

}  // namespace
