/*
 * Tests a typed key-value store kept in an SQLite file, through its own interface and by looking
 * at the file with plain SQLite. The value rules run on an in-memory store and across a reopen.
 * The file tests first build a state on disk, such as damage, foreign tables, read-only modes, a
 * full disk or a killed writer, then open a store on it and check the values, the reported problem
 * and what is left on disk. Steps that change the user or limits, or that must end without
 * cleanup, run in a forked child. The log is shared, so loops clear it before counting lines.
 */
#include "engine/prefs/PreferenceStore.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/ReadFile.h"
#include "tests/support/base/QuietLog.h"
#include "tests/support/base/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PreferenceStore;

// Comparing bits tells apart what == does not, such as 0.0f and -0.0f. For example, 1.0f gives
// 0x3F800000 and -0.0f gives 0x80000000.
std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A file that cannot be read gives an empty string, the same as an empty file, so comparing two
// results says nothing about whether the file exists.
std::string ReadBytes(const fs::path& path) {
    return engine::ReadFile(path).value_or(std::string());
}

// Masks off the file type bits, so a regular file of mode 0100600 gives 0600. If stat fails, the
// check fails and the zeroed struct gives 0.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// Runs SQL straight on a store file, the way a developer seeds one by hand.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // An ASSERT leaves only this helper, not the test that called it, which goes on with its
    // failure recorded.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // One call runs all the statements in the text, split at semicolons. The message is allocated
    // by SQLite and must go back through sqlite3_free, which accepts null.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK)
        << (message != nullptr ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Being in the base class, quiet is built before any store of a derived fixture and destroyed
// after it, so it covers the opening and closing of those stores too.
class QuietStoreTest : public ::testing::Test {
protected:
    const QuietLog quiet;
};

// The same rules must hold for what a store reads back at once and for what a new store reads
// from the file, so these run both on an in-memory store and across a reopen.
class StoreSemantics : public QuietStoreTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter is already set when the fixture is built. The ASSERT has to sit in Reopen,
    // because it returns from its function and a constructor cannot hold one.
    StoreSemantics() { Reopen(); }

    bool OnFile() const { return GetParam(); }
    PreferenceStore& Store() { return *store_; }
    void Reopen() {
        // A memory store would lose its values if it were rebuilt, so it is kept, and Reopen does
        // nothing after the first call.
        if (!OnFile() && store_) {
            return;
        }
        // The old store must go first: it holds the folder, and a new one opened beside it would
        // be a second copy that only reads, failing the check below.
        store_.reset();
        store_ = OnFile() ? std::make_unique<PreferenceStore>(dir_.Path())
                          : std::make_unique<PreferenceStore>();
        ASSERT_EQ(store_->IsPersistent(), OnFile());
    }

    // Declared before store_ and so destroyed after it, which lets the store close its file while
    // the folder is still there.
    TempDir dir_;
    std::unique_ptr<PreferenceStore> store_;
};

INSTANTIATE_TEST_SUITE_P(Prefs, StoreSemantics, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Reopened" : "InMemory";
                         });

TEST_P(StoreSemantics, TypedValuesAndKeysReadBackExactly) {
    Store().SetInt("PlayerEnergyCoins", 1250);
    Store().SetInt("Negative", std::numeric_limits<int>::min());
    Store().SetFloat("PlayerExperience", 37.5f);
    Store().SetString("UserData", "{\"currentLevel\":3}");
    Store().SetString("Empty", "");
    // The length is given because the bytes hold a zero: a, 0, b, newline, c3 and a9 make 6.
    // Without it the string would end after the a.
    Store().SetString("Bytes", std::string("a\0b\n\xc3\xa9", 6));
    Store().SetFloat("DebugFloatBase Speed", 2.25f);
    // An empty key is a key like any other.
    Store().SetInt("", 7);
    Store().SetInt("Overwritten", 1);
    Store().SetInt("Overwritten", 2);
    Reopen();

    EXPECT_EQ(Store().GetInt("PlayerEnergyCoins", 0), 1250);
    EXPECT_EQ(Store().GetInt("Negative", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(Store().GetFloat("PlayerExperience", 0.0f), 37.5f);
    EXPECT_EQ(Store().GetString("UserData", "x"), "{\"currentLevel\":3}");
    EXPECT_TRUE(Store().HasKey("Empty"));
    // A stored empty string is a value, so the default must not take its place.
    EXPECT_EQ(Store().GetString("Empty", "default"), "");
    EXPECT_EQ(Store().GetString("Bytes"), std::string("a\0b\n\xc3\xa9", 6));
    EXPECT_EQ(Store().GetFloat("DebugFloatBase Speed", 0.0f), 2.25f);
    EXPECT_EQ(Store().GetInt("", 0), 7);
    EXPECT_EQ(Store().GetInt("Overwritten", 0), 2);
    EXPECT_FALSE(Store().HasKey("Missing"));
    EXPECT_EQ(Store().GetInt("Missing", 1), 1);
    EXPECT_EQ(Store().GetString("Missing", "none"), "none");
}

TEST_P(StoreSemantics, ReadingAnotherKindGivesTheDefault) {
    // Nothing is converted between kinds: the int 5 does not read as 5.0f, nor the text "5" as 5.
    // The getter gives its default instead, and HasKey stays true because it does not look at the
    // kind.
    Store().SetInt("i", 5);
    Store().SetFloat("f", 5.0f);
    Store().SetString("s", "5");
    Store().SetInt("changed", 9);
    Store().SetString("changed", "nine");
    Reopen();

    for (const char* key : {"i", "f", "s", "changed"}) {
        EXPECT_TRUE(Store().HasKey(key)) << key;
    }
    EXPECT_EQ(Store().GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Store().GetString("i", "d"), "d");
    EXPECT_EQ(Store().GetInt("f", -1), -1);
    EXPECT_EQ(Store().GetString("f", "d"), "d");
    EXPECT_EQ(Store().GetInt("s", -1), -1);
    EXPECT_EQ(Store().GetFloat("s", -1.0f), -1.0f);
    // A set of another kind replaces the key's kind.
    EXPECT_EQ(Store().GetInt("changed", -1), -1);
    EXPECT_EQ(Store().GetString("changed"), "nine");
}

TEST_P(StoreSemantics, FloatsReadBackBitExact) {
    // Values that a trip through decimal text or a sloppy conversion would change: a fraction
    // without an exact binary form, the sign of zero, the ends of the range, the smallest denormal
    // and infinity. The literal 16777217 is 2^24 + 1, which a float cannot hold, so it is already
    // 16777216 here.
    const float values[] = {0.1f,
                            1e-30f,
                            -3.5f,
                            -0.0f,
                            1.0f / 3.0f,
                            16777217.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        // The bits make a distinct key for each value. std::to_string on the float itself would
        // give 0.000000 for 1e-30f and for the denormal, and the two would share a key.
        Store().SetFloat("f" + std::to_string(FloatBits(value)), value);
    }
    Reopen();
    for (const float value : values) {
        // The default 42 is not among the values, so one that was lost cannot pass for one that
        // was read.
        EXPECT_EQ(FloatBits(Store().GetFloat("f" + std::to_string(FloatBits(value)), 42.0f)),
                  FloatBits(value))
            << value;
    }
}

TEST_P(StoreSemantics, NanIsStoredAsUnreadable) {
    // SQLite turns a NaN into NULL when it is bound, so after a reopen the key exists without a
    // readable number. The memory store must behave the same way at once.
    Store().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Reopen();
    EXPECT_TRUE(Store().HasKey("nan"));
    EXPECT_EQ(Store().GetFloat("nan", 4.0f), 4.0f);
}

TEST_P(StoreSemantics, DeleteKeyAndDeleteAll) {
    Store().SetInt("a", 1);
    Store().SetFloat("b", 2.0f);
    Store().SetString("c", "3");
    Store().DeleteKey("a");
    // Deleting a key that does not exist is allowed and changes nothing.
    Store().DeleteKey("never there");
    Reopen();
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_TRUE(Store().HasKey("b"));

    Store().DeleteAll();
    Reopen();
    EXPECT_FALSE(Store().HasKey("b"));
    EXPECT_FALSE(Store().HasKey("c"));
    EXPECT_EQ(Store().GetFloat("b", 0.5f), 0.5f);
    // The dump shows that no row is left at all, not only that the two keys are gone.
    EXPECT_EQ(Store().DumpJson(), "{}");

    // The store keeps working after a wipe.
    Store().SetInt("a", 4);
    Reopen();
    EXPECT_EQ(Store().GetInt("a", 0), 4);
}

TEST_P(StoreSemantics, DumpJsonIsSortedAndTyped) {
    Store().SetString("b\"key", "line\nbreak");
    Store().SetString("c", "not UTF-8: \xff\xfe");
    Store().SetFloat("SpeedValue", 12.0f);
    Store().SetFloat("PlayerExperience", 0.1f);
    Store().SetInt("PlayerEnergyCoins", -3);
    Store().SetString("Empty", "");
    Reopen();
    // Keys come in byte order, so capitals sort before small letters. Floats are printed in short
    // form, 0.1f as 0.1 and 12.0f as 12. The two bytes that are not UTF-8 each become one
    // replacement character, which keeps the dump valid JSON.
    EXPECT_EQ(
        Store().DumpJson(),
        "{\"Empty\":\"\",\"PlayerEnergyCoins\":-3,\"PlayerExperience\":0.1,"
        "\"SpeedValue\":12,\"b\\\"key\":\"line\\nbreak\",\"c\":\"not UTF-8: \\ufffd\\ufffd\"}");
}

class PreferenceStoreFile : public QuietStoreTest {
protected:
    fs::path File() const { return dir_.Path() / PreferenceStore::kFileName; }
    TempDir dir_;
};

TEST_F(PreferenceStoreFile, FilesAreTheUsersAloneWhateverTheUmask) {
    // Neither share nor zipwell exists yet, so the store has to make the whole path.
    const fs::path dataDir = dir_.Path() / "share" / "zipwell";
    // The widest umask: the permissions must come from the store, not from the process.
    struct UmaskGuard {
        // The call sets the new mask and returns the old one. The destructor puts it back even
        // when an ASSERT leaves the test early; otherwise later tests would create files under a
        // mask of 0.
        mode_t previous = ::umask(0);
        ~UmaskGuard() { ::umask(previous); }
    } umaskGuard;
    {
        PreferenceStore store(dataDir);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.FilePath(), dataDir / "prefs.sqlite3");
        store.SetInt("k", 1);
        EXPECT_EQ(Mode(dataDir), 0700u);
        EXPECT_EQ(Mode(store.FilePath()), 0600u);
        // SQLite keeps the -wal and -shm files only while a connection is open, so their modes are
        // checked before the store closes.
        EXPECT_EQ(Mode(store.FilePath().string() + "-wal"), 0600u);
        EXPECT_EQ(Mode(store.FilePath().string() + "-shm"), 0600u);
    }
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(PreferenceStoreFile, TheFileHasTheDocumentedTable) {
    {
        // The inner scope closes the store, so the query below reads a file nobody else is using.
        PreferenceStore store(dir_.Path());
        store.SetInt("i", 3);
        store.SetFloat("f", 0.5f);
        store.SetString("s", "x");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The value column has no declared type, so SQLite keeps each value in the storage class it
    // was bound with. typeof therefore shows what the store really wrote: real, integer or text.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value) FROM prefs ORDER BY key", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    std::string rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column) {
            // The text belongs to the statement and lasts only until the next step, so it is
            // copied into rows at once.
            rows += reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            rows += column < 2 ? " " : "; ";
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_EQ(rows, "f float real; i int integer; s string text; ");
}

// The rows of a store file as "key|kind|typeof(value)|value; ", in key order.
std::string Rows(const fs::path& file, const char* table = "prefs") {
    sqlite3* db = nullptr;
    // Opened read-only, so looking at a file cannot create or change it.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // A table name cannot be bound as a parameter, so it is joined into the text. Sorting by type
    // as well keeps the order fixed when one key has several rows.
    const std::string sql = std::string("SELECT key, kind, typeof(value), value FROM ") + table +
                            " ORDER BY key, typeof(value)";
    sqlite3_stmt* statement = nullptr;
    std::string rows;
    // A table that does not exist makes the prepare fail and gives an empty string, the same as an
    // empty table. Tests use that to show that nothing was kept aside.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < 4; ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                rows += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
                rows += column < 3 ? "|" : "; ";
            }
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

TEST_F(PreferenceStoreFile, RowsSeededByHandReadWhenPlainlyMeantAndOthersAreLoggedAndKept) {
    { PreferenceStore create(dir_.Path()); }
    // The first six are plainly meant, such as the text '5000' or the real 5000.0 for an int, and
    // must read. The other eight must not: 3000000000 is above the int limit of 2147483647, 2.5
    // has a fraction, ' 12' starts with a space and 1e300 is beyond a float.
    Sql(File(),
        "INSERT INTO prefs VALUES('PlayerEnergyCoins', 'int', '5000'), ('whole real', 'int', "
        "5000.0), ('SpeedValue', 'float', 8), ('PlayerExperience', 'float', '2.5'),"
        "('PetsInventory', 'string', ''), ('negative text', 'int', '-7'),"
        "('unknown kind', 'bool', 1), ('huge int', 'int', 3000000000), ('fraction', 'int', 2.5),"
        "('spaced text', 'int', ' 12'), ('float as text', 'float', 'x'),"
        "('float too big', 'float', 1e300), ('string as int', 'string', 5),"
        "('null int', 'int', NULL)");
    const char* const unreadable[] = {"unknown kind",  "huge int",      "fraction",
                                      "spaced text",   "float as text", "float too big",
                                      "string as int", "null int"};
    const std::string before = Rows(File());
    // The first open sets the unreadable rows aside. The second must read and warn in just the
    // same way, and must not keep them a second time.
    for (int run = 0; run < 2; ++run) {
        Log::Clear();
        PreferenceStore store(dir_.Path());
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), 5000);
        EXPECT_EQ(store.GetInt("whole real", 0), 5000);
        EXPECT_EQ(store.GetInt("negative text", 0), -7);
        EXPECT_EQ(store.GetFloat("SpeedValue", 0.0f), 8.0f);
        EXPECT_EQ(store.GetFloat("PlayerExperience", 0.0f), 2.5f);
        EXPECT_TRUE(store.HasKey("PetsInventory"));
        // An unreadable key exists for HasKey but gives the default from each getter, even from
        // the one that matches its stored kind.
        for (const char* key : unreadable) {
            EXPECT_TRUE(store.HasKey(key)) << key;
            EXPECT_EQ(store.GetInt(key, -1), -1) << key;
            EXPECT_EQ(store.GetFloat(key, -1.0f), -1.0f) << key;
            EXPECT_EQ(store.GetString(key, "d"), "d") << key;
        }
        // One line per unreadable row, naming its key, kind and value type.
        std::size_t warnings = 0;
        for (const engine::LogLine& line : Log::Lines()) {
            // The comparison adds 1 for a warning and 0 for another level. Eight unreadable rows
            // must give eight warnings, with none for the six good ones.
            warnings += line.level == engine::LogLevel::Warning;
        }
        EXPECT_EQ(warnings, std::size(unreadable));
        EXPECT_TRUE(Log::Contains("\"huge int\" of kind \"int\" holds a value of type integer"));
        EXPECT_TRUE(
            Log::Contains("\"string as int\" of kind \"string\" holds a value of type "
                          "integer"));
        EXPECT_TRUE(Log::Contains("\"null int\" of kind \"int\" holds a value of type null"));
        EXPECT_TRUE(Log::Errors().empty());
    }
    EXPECT_EQ(Rows(File()), before) << "opening writes nothing into prefs";

    {
        PreferenceStore store(dir_.Path());
        // Overwrites two of the unreadable rows. Their old values, 3000000000 and the integer 5,
        // must still be in the side table checked below.
        store.SetInt("huge int", 2);
        store.SetString("string as int", "5");
        EXPECT_EQ(store.GetInt("huge int", 0), 2);
    }
    // The originals outlive the writes that replaced them, each kept once however many opens
    // saw it.
    EXPECT_EQ(Rows(File(), PreferenceStore::kUnreadableTable),
              "float as text|float|text|x; float too big|float|real|1.0e+300; fraction|int|real|"
              "2.5; huge int|int|integer|3000000000; null int|int|null|NULL; spaced text|int|"
              "text| 12; string as int|string|integer|5; unknown kind|bool|integer|1; ");
}

// The key index loses its rows while the table keeps them: quick_check passes such a file, and
// an upsert then adds a second row for a key instead of replacing it.
void BreakTheKeyIndex(const fs::path& file) {
    // Works in three connections, because each one reads the schema afresh when it opens. The
    // first drops the index from the schema and declares a table without a key, the second inserts
    // a row that therefore reaches the table only, and the third declares the key and the index
    // again.
    Sql(file,
        "PRAGMA writable_schema=ON;"
        "UPDATE sqlite_master SET sql = 'CREATE TABLE prefs(key TEXT, kind TEXT NOT NULL, value)'"
        " WHERE name = 'prefs';"
        "DELETE FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1';");
    Sql(file, "INSERT INTO prefs VALUES('PlayerEnergyCoins', 'int', 5000)");
    // The index returns with root page 3, the page it had before, and knows nothing of the new
    // row. That number holds only where prefs was the first table made in the file: page 1 is the
    // schema, 2 the table and 3 its index.
    Sql(file,
        "PRAGMA writable_schema=ON;"
        "UPDATE sqlite_master SET sql = 'CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT "
        "NULL, value)' WHERE name = 'prefs';"
        "INSERT INTO sqlite_master VALUES('index', 'sqlite_autoindex_prefs_1', 'prefs', 3, NULL);");
}

TEST_F(PreferenceStoreFile, ABrokenKeyIndexIsTreatedAsDamage) {
    // Made by hand in the store's own shape, so that only the index is wrong and not the columns.
    Sql(File(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
    BreakTheKeyIndex(File());
    std::string quick;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        // The callback copies the first column of the result row, and returning 0 lets the query
        // go on. For a file that passes, the single row is "ok".
        sqlite3_exec(
            db, "PRAGMA quick_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0];
                return 0;
            },
            &quick, nullptr);
        sqlite3_close(db);
    }
    // If quick_check found this damage, the test would no longer show that opening needs the
    // deeper check, so it stops here.
    ASSERT_EQ(quick, "ok") << "the damage this test is about";
    const std::string before = ReadBytes(File());
    {
        PreferenceStore store(dir_.Path());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.SaveProblem(), "the save file is damaged");
        ASSERT_EQ(Log::Errors().size(), 1u);
        // These words come from SQLite's full integrity check, which compares the table with its
        // index row by row.
        EXPECT_NE(Log::Errors()[0].find("missing from index"), std::string::npos)
            << Log::Errors()[0];
        // This write must stay in memory. Sent to the file, it would add a second row for the key.
        store.SetInt("PlayerEnergyCoins", 6000);
    }
    EXPECT_EQ(ReadBytes(File()), before);
}

TEST_F(PreferenceStoreFile, ASecondStoreOnTheFolderReadsButNeverWrites) {
    // Held in an optional so that the first store can be closed in the middle of the test, while
    // the test goes on.
    std::optional<PreferenceStore> first;
    first.emplace(dir_.Path());
    ASSERT_TRUE(first->IsPersistent());
    EXPECT_TRUE(first->SaveProblem().empty());
    first->SetInt("PlayerEnergyCoins", 1000);
    {
        PreferenceStore second(dir_.Path());
        EXPECT_FALSE(second.IsPersistent());
        EXPECT_EQ(second.SaveProblem(), "another copy of the game is using the same data folder");
        EXPECT_EQ(second.GetInt("PlayerEnergyCoins", 0), 1000) << "it plays on with the values";
        // The writes cross on purpose: the first store writes 1054, then the second sets 1050 and
        // wipes everything. The file must end with 1054, since only the holder of the folder
        // writes to it.
        first->SetInt("PlayerEnergyCoins", 1054);
        second.SetInt("PlayerEnergyCoins", 1050);
        second.DeleteAll();
        // One error for opening without the folder; the refused writes after it add none.
        ASSERT_EQ(Log::Errors().size(), 1u);
        EXPECT_NE(Log::Errors()[0].find(File().string()), std::string::npos);
    }
    EXPECT_EQ(Rows(File()), "PlayerEnergyCoins|int|integer|1054; ");
    // The lock goes with the first store.
    first.reset();
    PreferenceStore next(dir_.Path());
    EXPECT_TRUE(next.IsPersistent());
    EXPECT_EQ(next.GetInt("PlayerEnergyCoins", 0), 1054);
}

// A host that locks the folder itself (a browser page, one tab at a time) and says another copy
// holds it: the same as a second copy found by the store's own lock.
TEST_F(PreferenceStoreFile, AFolderTheHostSaysIsHeldElsewhereIsOnlyRead) {
    {
        PreferenceStore earlier(dir_.Path());
        earlier.SetInt("PlayerEnergyCoins", 1000);
    }
    const std::string before = ReadBytes(File());
    {
        // Nobody holds the store's own lock here, so the read-only behaviour must come from the
        // HeldElsewhere argument alone.
        PreferenceStore second(dir_.Path(), PreferenceStore::IntegrityCheck::Full,
                               PreferenceStore::FolderLock::HeldElsewhere);
        EXPECT_FALSE(second.IsPersistent());
        EXPECT_EQ(second.SaveProblem(), "another copy of the game is using the same data folder");
        EXPECT_EQ(second.GetInt("PlayerEnergyCoins", 0), 1000) << "it plays on with the values";
        second.SetInt("PlayerEnergyCoins", 1050);
        second.DeleteAll();
    }
    EXPECT_EQ(ReadBytes(File()), before);
    // With no save file yet it plays from the defaults and makes none.
    const fs::path empty = dir_.Path() / "empty";
    // Neither the folder nor the file exists, so there is nothing to read.
    PreferenceStore fresh(empty, PreferenceStore::IntegrityCheck::Full,
                          PreferenceStore::FolderLock::HeldElsewhere);
    fresh.SetInt("PlayerEnergyCoins", 5);
    EXPECT_EQ(fresh.SaveProblem(), "another copy of the game is using the same data folder");
    EXPECT_FALSE(fs::exists(empty / PreferenceStore::kFileName));
}

// The hook a browser page writes its storage out from: once per commit that reached the file,
// a transaction once, and never for a change that did not (a read-only store, an open
// transaction).
TEST_F(PreferenceStoreFile, TheCommitHookRunsOncePerCommitThatReachedTheFile) {
    // Declared before the store, because the hook keeps a reference to it for as long as the store
    // lives.
    int commits = 0;
    PreferenceStore store(dir_.Path());
    // Set after opening, so whatever the opening commits is not counted.
    store.OnCommitted([&commits] { ++commits; });
    store.SetInt("PlayerEnergyCoins", 10);
    EXPECT_EQ(commits, 1);
    {
        // The transaction commits when it goes out of scope. Its two writes then count as one,
        // taking the total from 1 to 2, and the two deletes after it make 4.
        PreferenceStore::Transaction move(store);
        store.SetInt("PlayerEnergyCoins", 5);
        store.SetString("PetsInventory", "{}");
        EXPECT_EQ(commits, 1) << "nothing reached the file yet";
    }
    EXPECT_EQ(commits, 2);
    store.DeleteKey("PetsInventory");
    store.DeleteAll();
    EXPECT_EQ(commits, 4);

    int otherCommits = 0;
    // The first store is still open and holds the folder, so this one only reads.
    PreferenceStore second(dir_.Path());
    second.OnCommitted([&otherCommits] { ++otherCommits; });
    second.SetInt("PlayerEnergyCoins", 7);
    EXPECT_EQ(otherCommits, 0) << "a store that only reads commits nothing";
}

// Runs `body` in a child process (for what must not touch the test process: its user, its
// limits) and fails when the child's checks fail.
template <typename Body>
void InChildProcess(Body body) {
    // The child starts as a copy of the test process, and failures recorded there stay in that
    // copy. Only the exit status brings them back. The copy also includes failures from before the
    // fork, so a test that had already failed fails here too.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // When the body returns, _exit ends the child without running destructors, so its copies
        // of the parent's objects, such as the fixture and its folder, are left alone. What the
        // body itself creates is destroyed as usual.
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status and fails here, so tests that kill their child
    // on purpose fork it themselves.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks in the child process failed (see above)";
}

// As a user who cannot override file permissions (tests may run as root).
template <typename Body>
void AsUnprivilegedUser(const fs::path& dir, Body body) {
    InChildProcess([&] {
        // Root ignores mode bits, so a read-only folder would not hold it back. The child hands
        // the tree to an ordinary user and then becomes that user; a run that is not root goes
        // straight to the body.
        if (::geteuid() == 0) {
            // nobody: owns the directory so that only the mode bits decide.
            constexpr uid_t kNobody = 65534;
            // lchown changes a link itself and not what it points to. The new owner stays on disk
            // after the child ends, which the parent, being root in that case, can cope with.
            for (const auto& entry : fs::recursive_directory_iterator(dir)) {
                ::lchown(entry.path().c_str(), kNobody, kNobody);
            }
            ::chown(dir.c_str(), kNobody, kNobody);
            // The group has to change first, because after setuid the process may no longer change
            // it. A failure ends the child with 3, which the parent reports as failed checks.
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
                ::_exit(3);
            }
        }
        body();
    });
}

TEST_F(PreferenceStoreFile, AReadOnlyFileOrFolderPlaysOnWithItsValues) {
    struct Case {
        const char* name;
        unsigned folderMode;
        unsigned fileMode;
        const char* problem;
    };
    // Mode 0500 lets the owner list and enter the folder but not create files in it. When folder
    // and file are both read-only, the folder is the one named.
    const Case cases[] = {
        {"read-only folder", 0500, 0600, "the data folder is read-only"},
        {"read-only file", 0700, 0400, "the save file is read-only"},
        {"both", 0500, 0400, "the data folder is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path data = dir.Path() / "zipwell";
        {
            PreferenceStore seed(data);
            seed.SetInt("PlayerEnergyCoins", 5000);
            seed.SetString("UserData", "{\"currentLevel\":2}");
        }
        const fs::path file = data / PreferenceStore::kFileName;
        ::chmod(file.c_str(), c.fileMode);
        ::chmod(data.c_str(), c.folderMode);
        // Taken after the modes are set and compared after the child has ended, so the check
        // covers the file over the store's whole life.
        const std::string before = ReadBytes(file);
        // The folder above data is passed, so it changes owner too and the ordinary user can pass
        // through it.
        AsUnprivilegedUser(dir.Path(), [&] {
            Log::Clear();
            PreferenceStore store(data);
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_EQ(store.SaveProblem(), c.problem);
            EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), 5000);
            EXPECT_EQ(store.GetString("UserData"), "{\"currentLevel\":2}");
            // The new value counts for this session only and lives in memory.
            store.SetInt("PlayerEnergyCoins", 5001);
            EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), 5001);
            ASSERT_EQ(Log::Errors().size(), 1u);
            EXPECT_NE(Log::Errors()[0].find("playing with the values it holds"), std::string::npos)
                << Log::Errors()[0];
        });
        EXPECT_EQ(ReadBytes(file), before);
        ::chmod(data.c_str(), 0700);
    }
}

TEST_F(PreferenceStoreFile, AFolderThatCannotBeWrittenIsReportedAsSuch) {
    // No store yet, in a folder the user may not write: nothing to read, and the reason must be
    // the permission, not a missing file.
    const fs::path data = dir_.Path() / "zipwell";
    // The folder exists but holds no file, so the attempt to create one is what fails.
    fs::create_directories(data);
    ::chmod(data.c_str(), 0500);
    AsUnprivilegedUser(dir_.Path(), [&] {
        PreferenceStore store(data);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.SaveProblem(), "the data folder is read-only");
        ASSERT_EQ(Log::Errors().size(), 1u);
        EXPECT_NE(Log::Errors()[0].find("Permission denied"), std::string::npos)
            << Log::Errors()[0];
        // A missing file is only the consequence, so it must not be given as the reason. "not an
        // error" is SQLite's text for a success code, which would tell the player nothing.
        EXPECT_EQ(Log::Errors()[0].find("No such file"), std::string::npos) << Log::Errors()[0];
        EXPECT_EQ(Log::Errors()[0].find("not an error"), std::string::npos) << Log::Errors()[0];
    });
    ::chmod(data.c_str(), 0700);
    const fs::path below = data / "inner";
    ::chmod(data.c_str(), 0500);
    // Here the store's own folder is missing and its parent refuses to have one made, so the
    // problem text carries the system's reason.
    AsUnprivilegedUser(dir_.Path(), [&] {
        PreferenceStore store(below);
        EXPECT_NE(store.SaveProblem().find("Permission denied"), std::string::npos)
            << store.SaveProblem();
    });
    ::chmod(data.c_str(), 0700);
}

TEST_F(PreferenceStoreFile, WritesThatFailAreShownAndWrittenOnceTheDiskTakesThemAgain) {
    // A file size limit applies to the whole process, so it is set in a child and cannot hinder
    // other tests.
    InChildProcess([&] {
        // A file size limit stands in for a full disk; the signal it raises is what a full disk
        // does not do.
        ::signal(SIGXFSZ, SIG_IGN);
        {
            PreferenceStore store(dir_.Path());
            store.SetInt("PlayerEnergyCoins", 1);
            store.SetString("kept", "before");
            struct rlimit limit {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit is lowered and later put back, which needs no special rights
            // because the hard limit stays as it was.
            const rlim_t unlimited = limit.rlim_cur;
            // Leaves room for 512 more bytes in the WAL. One changed page takes a frame of 24 +
            // 4096 bytes, so not even the smallest commit can be added.
            limit.rlim_cur = fs::file_size(File().string() + "-wal") + 512;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // Three writes of different sorts fail in a row: a long text of about 49 pages, a new
            // value for an existing key and a delete. All three have to be remembered.
            store.SetString("PetsInventory", std::string(200000, 'p'));
            store.SetInt("PlayerEnergyCoins", 2);
            store.DeleteKey("kept");
            EXPECT_FALSE(store.SaveProblem().empty());
            EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), 2) << "play goes on";
            EXPECT_EQ(Log::Errors().size(), 1u) << "one line for the whole run of failures";

            limit.rlim_cur = unlimited;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // One new write is enough to bring the earlier ones along. With all of them in the
            // file, the problem is cleared.
            store.SetInt("PlayerExperience", 3);
            EXPECT_TRUE(store.SaveProblem().empty()) << store.SaveProblem();
        }
        PreferenceStore reopened(dir_.Path());
        EXPECT_EQ(reopened.GetInt("PlayerEnergyCoins", 0), 2);
        EXPECT_EQ(reopened.GetString("PetsInventory").size(), 200000u);
        // The delete was caught up as well; had only the values been written again, the key would
        // still be here.
        EXPECT_FALSE(reopened.HasKey("kept"));
        EXPECT_EQ(reopened.GetInt("PlayerExperience", 0), 3);
    });
}

TEST_F(PreferenceStoreFile, AFileThatCannotGrowAtOpeningPlaysOnWithItsValues) {
    // A store from before the side table existed, opened on a full disk: making the table fails.
    Sql(File(),
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
        "INSERT INTO prefs VALUES('PlayerEnergyCoins', 'int', 700)");
    const std::string before = ReadBytes(File());
    InChildProcess([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // With a limit of 0 no regular file can be written at all, so neither the side table nor a
        // WAL can be made.
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        PreferenceStore store(dir_.Path());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_FALSE(store.SaveProblem().empty());
        // The rows were there before the limit, and reading needs no room.
        EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), 700);
    });
    EXPECT_EQ(ReadBytes(File()), before);
}

TEST_F(PreferenceStoreFile, ADamagedFileIsReportedKeptAndReplacedByMemory) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string header(4096, '\0');
    // The signature is 15 characters and a zero byte, which the 16 copies from the literal. SQLite
    // then takes the file for a database and fails on what follows, unlike the plain text, which
    // fails at the signature.
    std::memcpy(header.data(), "SQLite format 3", 16);  // a database header with garbage after
    const Case cases[] = {
        {"text", "these are not the preferences you are looking for\n"},
        {"damaged header", header},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        TempDir dir;
        const fs::path file = dir.Path() / PreferenceStore::kFileName;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the store opens it.
        std::ofstream(file, std::ios::binary) << c.bytes;
        ::chmod(file.c_str(), 0640);
        {
            PreferenceStore store(dir.Path());
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_EQ(store.SaveProblem(), "the save file is damaged");
            ASSERT_EQ(Log::Errors().size(), 1u);
            EXPECT_NE(Log::Errors()[0].find(file.string()), std::string::npos);
            store.SetInt("k", 3);
            EXPECT_EQ(store.GetInt("k", 0), 3);
            // Saving a store that has fallen back to memory must also leave the damaged file
            // alone.
            store.Save();
        }
        EXPECT_EQ(ReadBytes(file), c.bytes);
        // A store's own file gets 0600. This one keeps 0640, since a file the store does not take
        // over is not touched in any way.
        EXPECT_EQ(Mode(file), 0640u);
        EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    }
}

TEST_F(PreferenceStoreFile, AFileOfAnotherProgramIsNeverWritten) {
    struct Case {
        const char* name;
        const char* sql;
        const char* detail;
    };
    // In the column lists, the number after a name is its place in the primary key, with 0 for
    // none. Thus key:1 is the store's key column and key:0 a table of the same columns without it.
    const Case cases[] = {
        {"other tables, no prefs", "CREATE TABLE accounts(id INTEGER PRIMARY KEY, name TEXT)",
         "it holds the table \"accounts\""},
        {"prefs of another shape", "CREATE TABLE prefs(name TEXT, data BLOB)",
         "its table prefs has the columns name:0 data:0"},
        {"prefs with one column more",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value, owner TEXT)",
         "has the columns key:1 kind:0 value:0 owner:0"},
        {"prefs without its key",
         "CREATE TABLE prefs(key TEXT, kind TEXT NOT NULL, value);"
         "INSERT INTO prefs VALUES('PlayerEnergyCoins', 'int', 5)",
         "has the columns key:0 kind:0 value:0"},
        {"our tables and one more",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
         "INSERT INTO prefs VALUES('PlayerEnergyCoins', 'int', 5);"
         "CREATE TABLE settings(k, v)",
         "it holds the table \"settings\""},
        {"a trigger on prefs",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
         "CREATE TABLE log(k); CREATE TRIGGER audit AFTER INSERT ON prefs BEGIN INSERT INTO "
         "log VALUES(new.key); END",
         "it holds the trigger \"audit\""},
        {"WAL mode", "PRAGMA journal_mode=WAL; CREATE TABLE notes(text)",
         "it holds the table \"notes\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        TempDir dir;
        const fs::path file = dir.Path() / PreferenceStore::kFileName;
        // Closing the last connection folds the WAL into the file and removes it, also in the WAL
        // case. A -wal file found at the end would therefore be the store's doing.
        Sql(file, c.sql);
        const std::string before = ReadBytes(file);
        {
            PreferenceStore store(dir.Path());
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_EQ(store.SaveProblem(), "the save file was made by another program");
            // Some cases do hold a row of 5 for this key, but values from a file that is not the
            // store's are not used.
            EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), 0) << "played from the defaults";
            ASSERT_EQ(Log::Errors().size(), 1u);
            EXPECT_NE(Log::Errors()[0].find(c.detail), std::string::npos) << Log::Errors()[0];
            EXPECT_NE(Log::Errors()[0].find(file.string()), std::string::npos);
            store.SetInt("PlayerEnergyCoins", 7);
            EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), 7);
            // The strongest change the store offers, and it must empty only the memory.
            store.DeleteAll();
            store.Save();
        }
        EXPECT_EQ(ReadBytes(file), before) << "byte for byte";
        EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    }
}

TEST_F(PreferenceStoreFile, AnUnusableDirectoryFallsBackToMemory) {
    const fs::path blocked = dir_.Path() / "blocked";
    std::ofstream(blocked) << "a file where the directory should be";
    // A path cannot lead through a file, so making the folder fails and there is nothing to open.
    PreferenceStore store(blocked / "zipwell");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(Log::Errors().size(), 1u);
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(PreferenceStoreFile, AValueSetJustBeforeAKillIsThereOnReopen) {
    {
        // An earlier session leaves values behind.
        PreferenceStore earlier(dir_.Path());
        earlier.SetInt("PlayerEnergyCoins", 10);
    }
    // Forked here and not through InChildProcess, which expects a normal exit and would count the
    // kill as a failure.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child opens its own store. The earlier one was closed before the fork, because an
        // SQLite connection must not be carried into a child process.
        PreferenceStore store(dir_.Path());
        store.SetFloat("PlayerExperience", 0.1f);
        store.SetInt("PlayerEnergyCoins", 11);
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // The killed process never closed its connection, so its writes are still only in the WAL.
    EXPECT_TRUE(fs::exists(File().string() + "-wal"));

    PreferenceStore store(dir_.Path());
    ASSERT_TRUE(store.IsPersistent());
    // Opening replays the WAL, so the newer 11 wins over the 10 left by the earlier session. A
    // kill loses nothing already handed to the system, so this covers a dead process and not a
    // power cut.
    EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), 11);
    EXPECT_EQ(FloatBits(store.GetFloat("PlayerExperience", 0.0f)), FloatBits(0.1f));
}

TEST_F(PreferenceStoreFile, AKillLeavesATransactionWholeOrNotAtAll) {
    // A purchase: the pets record and the coins change together, with a nested step inside.
    struct Case {
        bool killBeforeTheEnd;
        int coins;
        const char* pets;
    };
    // Killed inside the outer transaction, the file must keep 100 coins and "none"; killed after
    // it, 60 and "one". Any mix would mean coins paid without a pet, or the other way round.
    for (const Case& when : {Case{true, 100, "none"}, Case{false, 60, "one"}}) {
        {
            // Runs for each case and sets both values again, so the second case does not start
            // from what the first one left.
            PreferenceStore earlier(dir_.Path());
            earlier.SetInt("PlayerEnergyCoins", 100);
            earlier.SetString("PetsInventory", "none");
        }
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            PreferenceStore store(dir_.Path());
            {
                PreferenceStore::Transaction move(store);
                store.SetString("PetsInventory", "one");
                {
                    // The inner transaction ends before the kill but must not commit by itself. If
                    // it did, the first case would find 60 coins and no pet.
                    PreferenceStore::Transaction pay(store);
                    store.SetInt("PlayerEnergyCoins", 60);
                }
                if (store.GetInt("PlayerEnergyCoins", 0) != 60) {
                    ::_exit(2);  // reads must see the change at once
                }
                if (when.killBeforeTheEnd) {
                    ::raise(SIGKILL);
                }
            }
            ::raise(SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that saw a wrong value exits with 2 and is not signalled, so the message shows
        // that number.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);

        PreferenceStore store(dir_.Path());
        EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), when.coins) << when.killBeforeTheEnd;
        EXPECT_EQ(store.GetString("PetsInventory"), when.pets) << when.killBeforeTheEnd;
    }
}

TEST_F(PreferenceStoreFile, ATransactionThatCannotBeWrittenReachesTheFileWholeLater) {
    InChildProcess([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        {
            PreferenceStore store(dir_.Path());
            store.SetInt("PlayerEnergyCoins", 100);
            struct rlimit limit {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t unlimited = limit.rlim_cur;
            // As above, less than one WAL frame of room, so the commit at the end of the
            // transaction cannot be written.
            limit.rlim_cur = fs::file_size(File().string() + "-wal") + 512;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            {
                // The commit happens as this object is destroyed, where no result can be returned,
                // so the failure shows up in SaveProblem.
                PreferenceStore::Transaction move(store);
                store.SetInt("PlayerEnergyCoins", 60);
                store.SetString("PetsInventory", std::string(200000, 'p'));
            }
            EXPECT_FALSE(store.SaveProblem().empty());
            {
                // Neither half of the move is in the file.
                PreferenceStore reader(dir_.Path());
                EXPECT_EQ(reader.GetInt("PlayerEnergyCoins", 0), 100);
                EXPECT_FALSE(reader.HasKey("PetsInventory"));
            }
            limit.rlim_cur = unlimited;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // A later write outside the transaction takes both halves of the move to the file
            // along with itself.
            store.SetInt("PlayerExperience", 3);
            EXPECT_TRUE(store.SaveProblem().empty()) << store.SaveProblem();
        }
        PreferenceStore reopened(dir_.Path());
        EXPECT_EQ(reopened.GetInt("PlayerEnergyCoins", 0), 60);
        EXPECT_EQ(reopened.GetString("PetsInventory").size(), 200000u);
        EXPECT_EQ(reopened.GetInt("PlayerExperience", 0), 3);
    });
}

TEST_F(PreferenceStoreFile, SaveFlushesIntoTheDatabaseFile) {
    PreferenceStore store(dir_.Path());
    store.SetFloat("DebugCameraMainCamFOV", 60.0f);
    store.Save();
    // After the checkpoint a reader of the database file alone (no WAL) sees the value.
    const fs::path copy = dir_.Path() / "copy.sqlite3";
    // Only the database file is copied while the store stays open with its WAL beside it. Without
    // the Save above, the newest value would be in the WAL alone and missing from the copy.
    fs::copy_file(File(), copy);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'DebugCameraMainCamFOV'",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_double(statement, 0), 60.0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// Changes an environment variable for the length of a scope and puts it back at the end, even when
// a check leaves the test early. It keeps the name as a pointer, so the text must outlive the
// object, as a literal does.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* name) : name_(name) {
        // The value is copied, since later changes to the environment may free what getenv points
        // to. An unset variable leaves saved_ without a value, so the destructor can tell unset
        // from empty.
        if (const char* value = std::getenv(name)) {
            saved_ = value;
        }
    }
    ~EnvironmentVariable() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Null removes the variable, which is not the same as setting it to an empty text.
    void Set(const char* value) {
        if (value != nullptr) {
            ::setenv(name_, value, 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(PreferenceStoreDataDir, FollowsXdgThenHome) {
    EnvironmentVariable dataHome("XDG_DATA_HOME");
    EnvironmentVariable home("HOME");
    home.Set("/home/player");

    dataHome.Set("/data/xdg");
    EXPECT_EQ(PreferenceStore::DefaultDataDir(), fs::path("/data/xdg/zipwell"));
    // The XDG rules allow absolute paths only, so a relative one counts as not set and HOME
    // decides.
    dataHome.Set("relative/ignored");
    EXPECT_EQ(PreferenceStore::DefaultDataDir(), fs::path("/home/player/.local/share/zipwell"));
    dataHome.Set(nullptr);
    EXPECT_EQ(PreferenceStore::DefaultDataDir(), fs::path("/home/player/.local/share/zipwell"));
    // With neither variable there is no place to name, and the empty path says so.
    home.Set(nullptr);
    EXPECT_TRUE(PreferenceStore::DefaultDataDir().empty());
}

// Returns -1 when the version cannot be read, which keeps a broken or missing file apart from
// version 0, the value SQLite gives a database that was never stamped.
int UserVersion(const fs::path& file) {
    sqlite3* db = nullptr;
    int version = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            version = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a connection even when opening fails, so it is closed on both paths;
    // closing null does nothing.
    sqlite3_close(db);
    return version;
}

TEST_F(PreferenceStoreFile, AFreshStoreCarriesTheSchemaVersion) {
    { PreferenceStore store(dir_.Path()); }
    // Version 0 is what a file without a stamp reports, so the store's own number has to be above
    // it.
    EXPECT_GT(PreferenceStore::kSchemaVersion, 0);
    EXPECT_EQ(UserVersion(File()), PreferenceStore::kSchemaVersion);
    EXPECT_EQ(Rows(File()), "");
}

// Made by the store before it stamped a schema version (tests/engine/prefs/fixtures/README.md).
TEST_F(PreferenceStoreFile, TodaysStoreOpensWithEveryValueIntactAndIsUpgraded) {
    // Works on a copy, because opening upgrades the file and the fixture has to stay at version 0
    // for later runs.
    fs::copy_file(fs::path(ZW_SOURCE_DIR) / "tests/engine/prefs/fixtures/prefs-v0.sqlite3", File());
    ASSERT_EQ(UserVersion(File()), 0);
    const std::string rows = Rows(File());
    // The first run upgrades the file and the second opens the result. Both must read the same
    // values without a notice or an error.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        PreferenceStore store(dir_.Path());
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.SaveProblem().empty()) << store.SaveProblem();
        EXPECT_TRUE(store.Notices().empty());
        EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), 1234);
        EXPECT_EQ(store.GetFloat("PlayerExperience", 0.0f), 56.5f);
        EXPECT_EQ(store.GetInt("PlayerCurrentLevel", 1), 3);
        EXPECT_EQ(store.GetFloat("SpeedValue", 0.0f), 7.25f);
        EXPECT_EQ(store.GetString("PetsInventory"),
                  R"({"actives":["Bunny","Crab",""],"inventory":["Jackalope","","","","","","",)"
                  R"("","","","","Bunny"]})");
        EXPECT_EQ(store.GetInt("TutorialHasSeen", 0), 1);
        EXPECT_EQ(store.GetInt("LevelUpTutorialHasSeen", 0), 1);
        EXPECT_EQ(store.GetString("UserData"), R"({"currentLevel":2})");
        EXPECT_EQ(store.GetInt("EasyDebugOpenPageNumber", 0), 1);
        EXPECT_EQ(store.GetFloat("DebugFloatBase Speed", 0.0f), 5.5f);
        // 14.1 has no exact binary form, so the bits are compared to show that the stored value
        // comes back as the very same float.
        EXPECT_EQ(FloatBits(store.GetFloat("DebugFloatMax Speed", 0.0f)), FloatBits(14.1f));
        EXPECT_EQ(store.GetInt("DebugIntBase Cost Of Pets", 0), 150);
        EXPECT_EQ(store.GetInt("DebugIntLevel2Exp Required", 0), 2500);
        EXPECT_EQ(FloatBits(store.GetFloat("DebugFloatSaturation", 0.0f)), FloatBits(-12.3f));
        EXPECT_EQ(store.DumpJson().find("null"), std::string::npos) << "every row reads";
        EXPECT_TRUE(Log::Errors().empty());
    }
    EXPECT_EQ(UserVersion(File()), PreferenceStore::kSchemaVersion);
    EXPECT_EQ(Rows(File()), rows) << "the upgrade keeps every row as it was";
}

TEST_F(PreferenceStoreFile, AnUpgradeCutOffByAKillLeavesTheOldFileWhole) {
    fs::copy_file(fs::path(ZW_SOURCE_DIR) / "tests/engine/prefs/fixtures/prefs-v0.sqlite3", File());
    // An unreadable row gives the upgrade something to set aside besides stamping the version, so
    // it has two changes that must land together.
    Sql(File(), "INSERT INTO prefs VALUES('unknown kind', 'bool', 1)");
    const std::string rows = Rows(File());
    // Another reader holds the file open, so its WAL index is there already.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &reader), SQLITE_OK);
    // sqlite3_open alone does not yet read the file; this query is what makes the connection start
    // using it.
    ASSERT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The upgrade's commit finds room for one page of the WAL and no more: it changes more than
    // one page (the version stamp, the kept row), so a commit of each change alone would get
    // the first one in.
    InChildProcess([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // The sum is 32 bytes of WAL header, a frame of 24 + 4096 for one page, and 1000 to spare.
        // A second frame needs 4120 more, so a commit of two pages is cut off after its first.
        limit.rlim_cur = fs::file_size(File().string() + "-wal") + 32 + 24 + 4096 + 1000;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        PreferenceStore store(dir_.Path());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), 1234) << "plays on with the values";
        EXPECT_FALSE(store.SaveProblem().empty());
    });
    sqlite3_close(reader);
    EXPECT_EQ(UserVersion(File()), 0);
    EXPECT_EQ(Rows(File()), rows);
    // Together with version 0 and the unchanged rows, this shows that no part of the upgrade got
    // through.
    EXPECT_EQ(Rows(File(), PreferenceStore::kUnreadableTable), "");
    // The limit died with the child, so this open can complete the same upgrade from the start.
    PreferenceStore store(dir_.Path());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(UserVersion(File()), PreferenceStore::kSchemaVersion);
    EXPECT_EQ(Rows(File(), PreferenceStore::kUnreadableTable), "unknown kind|bool|integer|1; ");
}

TEST_F(PreferenceStoreFile, AStoreOfANewerVersionIsReadButNeverWritten) {
    {
        PreferenceStore seed(dir_.Path());
        seed.SetInt("PlayerEnergyCoins", 5000);
    }
    // A table the store does not know would normally mark the file as another program's. With a
    // version above its own, the store must name the newer version instead.
    Sql(File(), "PRAGMA user_version = 99; CREATE TABLE pets(name TEXT)");
    const std::string before = ReadBytes(File());
    {
        PreferenceStore store(dir_.Path());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.SaveProblem(), "the save file was made by a newer version of the game");
        EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), 5000);
        ASSERT_EQ(Log::Errors().size(), 1u);
        EXPECT_NE(Log::Errors()[0].find("its schema version is 99"), std::string::npos)
            << Log::Errors()[0];
        // The write and the Save must stay in memory, or a newer game would find its file changed
        // by an older one.
        store.SetInt("PlayerEnergyCoins", 5002);
        store.Save();
    }
    EXPECT_EQ(ReadBytes(File()), before);
    EXPECT_EQ(UserVersion(File()), 99);
}

// Rows the game reads as another kind than they hold: the kind a key needs is known only to
// the code that reads or writes it.
TEST_F(PreferenceStoreFile, ARowReadAsAnotherKindIsKeptAsideBeforeItIsOverwritten) {
    // The kind the game asks for in each case, which differs from the kind of the row put into the
    // file.
    enum class Kind { Int, String };
    struct Case {
        const char* row;
        const char* key;
        Kind wanted;
        bool readFirst;
        const char* kept;
    };
    // The last two cases use the same row, once read before the write and once written straight
    // away, because the old value must be kept on both paths.
    const Case cases[] = {
        {"('PlayerEnergyCoins', 'float', 1600.0)", "PlayerEnergyCoins", Kind::Int, true,
         "PlayerEnergyCoins|float|real|1600.0; "},
        {"('PlayerEnergyCoins', 'string', '1600')", "PlayerEnergyCoins", Kind::Int, true,
         "PlayerEnergyCoins|string|text|1600; "},
        {"('PetsInventory', 'int', 5)", "PetsInventory", Kind::String, true,
         "PetsInventory|int|integer|5; "},
        {"('PetsInventory', 'int', 5)", "PetsInventory", Kind::String, false,
         "PetsInventory|int|integer|5; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + (c.readFirst ? " read first" : " written first"));
        TempDir dir;
        const fs::path file = dir.Path() / PreferenceStore::kFileName;
        { PreferenceStore create(dir.Path()); }
        Sql(file, (std::string("INSERT INTO prefs VALUES") + c.row).c_str());
        Log::Clear();
        {
            PreferenceStore store(dir.Path());
            if (c.readFirst) {
                if (c.wanted == Kind::Int) {
                    // Asked twice on purpose: the mismatch must be logged and shown once, not on
                    // each read.
                    EXPECT_EQ(store.GetInt(c.key, 0), 0);
                    EXPECT_EQ(store.GetInt(c.key, 0), 0);
                } else {
                    EXPECT_EQ(store.GetString(c.key), "");
                    EXPECT_EQ(store.GetString(c.key), "");
                }
                ASSERT_EQ(Log::Lines().size(), 1u) << "logged once";
                EXPECT_NE(Log::Lines()[0].text.find(c.key), std::string::npos);
                ASSERT_EQ(store.Notices().size(), 1u) << "on screen before any write";
                EXPECT_NE(store.Notices()[0].find(c.key), std::string::npos);
            }
            if (c.wanted == Kind::Int) {
                store.SetInt(c.key, 2);
            } else {
                store.SetString(c.key, "{}");
            }
            // One line and one notice in both orders. After a read the write adds nothing more,
            // and without a read the write itself reports the mismatch.
            EXPECT_EQ(Log::Lines().size(), 1u);
            EXPECT_EQ(store.Notices().size(), 1u);
            EXPECT_EQ(Rows(file, PreferenceStore::kUnreadableTable), c.kept)
                << "kept in the same commit as the write";
        }
        // The next start still has the original and says so.
        Log::Clear();
        // The row in prefs is an ordinary one by now, so this notice can come only from the side
        // table.
        PreferenceStore next(dir.Path());
        EXPECT_TRUE(next.IsPersistent());
        ASSERT_EQ(next.Notices().size(), 1u);
        EXPECT_NE(next.Notices()[0].find(c.key), std::string::npos) << next.Notices()[0];
        EXPECT_TRUE(Log::Contains(std::string(PreferenceStore::kUnreadableTable) +
                                  " keeps rows that could not be read, of the keys \"" + c.key +
                                  "\""));
        EXPECT_EQ(Rows(file, PreferenceStore::kUnreadableTable), c.kept);
    }
}

TEST_F(PreferenceStoreFile, NoticesNameTheKeptKeysAndTheGamesOwnLines) {
    PreferenceStore store(dir_.Path());
    EXPECT_TRUE(store.Notices().empty());
    // Each key holds text and is then read as an int, so five keys become unreadable. The notice
    // names the first three and counts the rest, 5 - 3 = 2.
    for (const char* key : {"a", "b", "c", "d", "e"}) {
        store.SetString(key, "text");
        store.GetInt(key, 0);
    }
    // A line from the game itself comes after the store's own.
    store.AddNotice("Some pets could not be read and were kept");
    EXPECT_EQ(store.Notices(),
              (std::vector<std::string>{
                  "Saved values that could not be read are kept aside: a, b, c and 2 more",
                  "Some pets could not be read and were kept"}));
}

// What a game killed mid-write leaves in a folder that has since become read-only: the WAL
// holds commits the file does not, and SQLite cannot make the index it needs to read them.
TEST_F(PreferenceStoreFile, AnUnfinishedWalInAReadOnlyFolderIsReadInFullOrSaidSo) {
    const fs::path data = dir_.Path() / "zipwell";
    const fs::path file = data / PreferenceStore::kFileName;
    {
        PreferenceStore seed(data);
        seed.SetInt("PlayerEnergyCoins", 10);
    }
    // The child's _exit inside the body skips the store's destructor, and with it the checkpoint
    // that would empty the WAL. It also ends the child with 0 before the helper looks at its
    // checks.
    InChildProcess([&] {
        PreferenceStore store(data);
        store.SetInt("PlayerEnergyCoins", 5000);
        store.SetInt("TutorialHasSeen", 1);
        ::_exit(0);  // killed: no checkpoint, the WAL stays
    });
    // Without this index SQLite has to build one from the WAL, and the mode 0500 set below keeps
    // it from creating the file.
    fs::remove(file.string() + "-shm");
    // The test means something only if the WAL still holds commits, so an empty one stops it here.
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
    ::chmod(data.c_str(), 0500);
    const std::string before = ReadBytes(file);
    const std::string wal = ReadBytes(file.string() + "-wal");
    // Children inherit the variable at the fork, so setting it here steers the stores opened in
    // them.
    EnvironmentVariable tmpdir("TMPDIR");
    for (const bool copyPossible : {true, false}) {
        SCOPED_TRACE(copyPossible ? "read from a copy" : "no copy possible");
        // A read in full needs a copy in a folder that can be written. Unset, TMPDIR leaves the
        // usual place; pointed at a folder that does not exist, it makes the copy impossible.
        tmpdir.Set(copyPossible ? nullptr : "/nonexistent/tmp");
        AsUnprivilegedUser(dir_.Path(), [&] {
            Log::Clear();
            PreferenceStore store(data);
            EXPECT_FALSE(store.IsPersistent());
            ASSERT_EQ(Log::Errors().size(), 1u);
            if (copyPossible) {
                EXPECT_EQ(store.SaveProblem(), "the data folder is read-only");
                EXPECT_EQ(store.GetInt("PlayerEnergyCoins", 0), 5000) << "the WAL's last commit";
                EXPECT_EQ(store.GetInt("TutorialHasSeen", 0), 1);
            } else {
                // Not a new game: the player is told the progress is there.
                EXPECT_EQ(store.SaveProblem(),
                          "the data folder is read-only; the saved progress could not be read "
                          "in full and is left as it is");
                // Reading the file without its WAL would give the old 10 as if it were current, so
                // the store reports no value at all.
                EXPECT_FALSE(store.HasKey("PlayerEnergyCoins"));
                EXPECT_NE(Log::Errors()[0].find("cannot be read in full"), std::string::npos)
                    << Log::Errors()[0];
            }
            store.SetInt("PlayerEnergyCoins", 1);
        });
    }
    // Checked after both runs: neither the database nor the WAL may change, so the progress can
    // still be read once the folder is writable again.
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(ReadBytes(file.string() + "-wal"), wal);
    ::chmod(data.c_str(), 0700);
}

}  // namespace
