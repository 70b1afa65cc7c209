// engine/prefs: the preference store (typed values in one SQLite file) and record JSON.
// Depends on: engine/base, SQLite, nlohmann_json.
// Start here, then RecordJson.h (plain records as one JSON object each).

#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's persistent key-value store: typed int, float and string values in one SQLite
// file, `prefs.sqlite3`, with one table:
//
//     CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)
//
// where kind is 'int' (value INTEGER), 'float' (value REAL, the float widened to double, which
// is exact) or 'string' (value TEXT).
//
// Every set is its own committed transaction in WAL mode with synchronous=NORMAL, unless a
// Transaction groups several (below): once a set returns, the value survives a crash or a kill of
// the process (it sits in the WAL, written to the operating system). Only a power loss or an
// operating-system crash can take the last few sets; Save() checkpoints the WAL into the database
// file with syncs, which protects against that too.
//
// Reads never touch SQLite: the store keeps a copy of the table in memory, loaded on opening and
// updated after each write has gone to SQLite. So one folder has one writing store: opening
// takes an exclusive lock on the folder (released by the system when the process ends, even
// killed), and a second store on a locked folder, in this process or another, only reads.
// Another program editing the file while the game runs is not seen before the next start.
//
// The file carries its schema version in SQLite's user_version (kSchemaVersion; the first stores
// had 0). An older file is upgraded in one transaction at opening; a newer one is only read.
//
// Opening runs SQLite's full integrity check (indexes included: a broken key index would let
// the upsert write a second row for a key). A row that cannot be read as its kind, or that the
// game reads as another kind (a float row under a key read as an int), is logged once and
// copied, as it is, into the side table prefs_unreadable before a write can replace it; an int
// stored as integral text or as a whole REAL, or a float stored as numeric text, is read. Rows
// kept there are named in Notices() at every opening.
//
// When the file cannot be used for writing (a second instance, a read-only file or folder, a
// damaged file, a file of another program or of a newer version) the store logs an error, leaves
// the file untouched and runs in memory, starting from the file's values whenever they can be
// read in full. SaveProblem() then says why, for the player; it also reports writes that fail at
// run time (a full disk), which are retried with every later write until they go through.
class PreferenceStore {
public:
    // Skip only to measure what the check costs.
    enum class IntegrityCheck { Full, Skip };
    // Who keeps a second copy of the game off the folder: the store's own lock on it, or the
    // host (a browser page takes a lock of its own per data folder), which already told that
    // another copy holds it.
    enum class FolderLock { Own, HeldElsewhere };

    // A store in memory only (tests, and the fallback when no file can be used).
    PreferenceStore();
    // Opens or creates `directory`/prefs.sqlite3; the directory (0700) and the file (0600) are
    // created for the user alone.
    explicit PreferenceStore(const std::filesystem::path& directory,
                             IntegrityCheck check = IntegrityCheck::Full,
                             FolderLock lock = FolderLock::Own);
    ~PreferenceStore();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr const char* kUnreadableTable = "prefs_unreadable";
    // SQLite's user_version of the files this code writes.
    static constexpr int kSchemaVersion = 1;

    // $XDG_DATA_HOME/zipwell/, else $HOME/.local/share/zipwell/; empty when neither is set.
    static std::filesystem::path DefaultDataDir();

    static constexpr const char* kServiceName = "preference store";

    // The store the game's code reads and writes: the one the app installed
    // (engine/base/Service.h; AppOptions::store, else a fresh store in memory per app).
    static PreferenceStore& Current();
    static bool HasCurrent();

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // A missing key, or a key holding another kind, reads as `fallback`.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // True for a key of any kind, including a stored row whose value cannot be read.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Makes every set and delete made while it lives one committed transaction, so that a kill
    // leaves the file with all of them or with none: a game move that changes several keys
    // (coins and the pets record of a purchase) holds one. Reads see each change at once, as
    // outside a transaction; a transaction opened inside another joins it, and the outermost
    // writes when it ends.
    //
    //     {
    //         engine::PreferenceStore::Transaction move(store);
    //         store.SetString("PetsInventory", record);
    //         store.SetInt("PlayerEnergyCoins", coins - price);
    //     }  // both reach the file here, or neither does
    class Transaction {
    public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        PreferenceStore& store_;
    };

    // Called after every commit that reaches the file (a transaction is one): a browser page
    // writes its persistent storage out there.
    void OnCommitted(std::function<void()> hook) { committed_ = std::move(hook); }

    // Explicit flush: checkpoints the WAL into the database file. Sets are durable without it.
    void Save();

    // The whole store as one JSON object, keys sorted by their bytes, no spaces: ints as
    // integers, floats in their shortest round-trip form, strings as strings, unreadable rows
    // as null.
    std::string DumpJson() const;

    // False for an in-memory store, including after a failed open.
    bool IsPersistent() const { return db_ != nullptr; }
    // Why changes are not reaching the file, in words for the player ("the data folder is
    // read-only"); empty while every change is saved, and for a store made in memory.
    const std::string& SaveProblem() const { return saveProblem_; }
    // The file this store uses or meant to use; empty for a store made in memory.
    const std::filesystem::path& FilePath() const { return path_; }

    // What the player should know about the stored values beyond SaveProblem(), one line each,
    // for as long as the game runs: rows that could not be read and are kept aside, and any line
    // the game adds (pets it could not place). Shown by the HUD's banner.
    std::vector<std::string> Notices() const;
    void AddNotice(std::string notice);

    // Developer hook for crash tests: the process ends with _exit(kExitAfterCommitStatus) right
    // after the `count`th commit that reaches the file (a transaction is one). 0 turns it off.
    static constexpr int kExitAfterCommitStatus = 86;
    void ExitAfterCommit(int count) { exitAfterCommits_ = count; }

private:
    // monostate: a row whose kind or value type cannot be read; it reads as the default.
    using Value = std::variant<std::monostate, int, float, std::string>;

    void Open(const std::filesystem::path& directory, IntegrityCheck check, FolderLock lock);
    bool LockDirectory(const std::filesystem::path& directory, FolderLock lock);
    bool CreateFile();
    bool OpenDatabase(IntegrityCheck check);
    // Loads the file's values without writing anything, then runs in memory.
    // `cause` is for the log: the system's own words.
    void OpenReadOnly(const std::string& problem, std::string_view cause);
    // Empty when every row was read; otherwise why not.
    std::string ReadValues(const std::filesystem::path& file, bool immutable);
    // Reads a copy of the file and its WAL made in a private folder, where SQLite may make the
    // index a WAL needs: for a folder that is read-only. Empty when every row was read.
    std::string ReadValuesFromCopy();
    // Empty when the file's tables are this code's (or there are none yet); otherwise which one
    // is not.
    std::string ForeignObject();
    // Makes the tables, keeps the unreadable rows and stamps kSchemaVersion, in one transaction
    // (the upgrade of an older file). Returns SQLite's code; `detail` says what failed.
    int SetUp(const std::vector<std::string>& unreadable, long long fileVersion,
              std::string& detail);
    // A value read as another kind than it holds.
    void ReportOtherKind(std::string_view key, const char* wanted) const;
    // Each of these says what went wrong in `detail` when it returns false.
    bool CheckIntegrity(IntegrityCheck check, std::string& detail);
    // Rows that cannot be read are logged and, with `unreadable`, listed there.
    bool LoadRows(std::vector<std::string>* unreadable, std::string& detail);
    // The keys already kept in the side table, for the notice.
    void LoadKeptKeys();
    bool PrepareStatements(std::string& detail);
    void CloseDatabase();
    void Set(std::string_view key, Value value);
    void Persist(std::string_view key);
    // Writes every change owed to the file, all in one transaction when there are several.
    void WriteOwed();
    bool WriteKey(std::string_view key);
    bool Run(sqlite3_stmt* statement, const char* what, std::string_view key = {});
    void Fail(std::string problem, std::string_view detail, std::string_view what);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* keepUnreadable_ = nullptr;
    int lockFd_ = -1;
    std::string saveProblem_;
    // Changes not yet in the file, held by an open transaction or left by a failed write (a
    // full disk): the keys whose row is stale, and whether a delete-all comes first. A failure
    // is logged once per run of failures.
    std::set<std::string, std::less<>> owed_;
    bool owedWipe_ = false;
    bool writeFailing_ = false;
    int openTransactions_ = 0;
    int exitAfterCommits_ = 0;
    std::function<void()> committed_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys whose row is or was in the side table, for the notice; reads of another kind add to
    // it, and to keepAside_, the rows still to be copied there before their key is written.
    mutable std::set<std::string, std::less<>> keptKeys_;
    mutable std::set<std::string, std::less<>> keepAside_;
    // Keys already reported as read as another kind this run.
    mutable std::set<std::string, std::less<>> otherKind_;
    std::vector<std::string> notices_;
};

}  // namespace engine
