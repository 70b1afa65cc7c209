// engine/prefs: the preference store (typed values in one SQLite file) and record JSON.
// Depends on: engine/base, SQLite, nlohmann_json.
// Start here, then RecordJson.h (plain records as one JSON object each).

#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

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
// Every set is its own committed transaction in WAL mode with synchronous=NORMAL: once a set
// returns, the value survives a crash or a kill of the process (it sits in the WAL, written to
// the operating system). Only a power loss or an operating-system crash can take the last few
// sets; Save() checkpoints the WAL into the database file with syncs, which protects against
// that too.
//
// Reads never touch SQLite: the store keeps a copy of the table in memory, loaded on opening and
// updated after each write has gone to SQLite. So one file must have one store per process, and
// the file is not edited by another program while the game runs.
//
// A file that cannot be opened or is not a database is logged as an error and left untouched;
// the store then runs in memory only, so the game still plays.
class PreferenceStore {
public:
    // A store in memory only (tests, and the fallback when no file can be used).
    PreferenceStore();
    // Opens or creates `directory`/prefs.sqlite3; the directory (0700) and the file (0600) are
    // created for the user alone.
    explicit PreferenceStore(const std::filesystem::path& directory);
    ~PreferenceStore();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    static constexpr const char* kFileName = "prefs.sqlite3";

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
    // Explicit flush: checkpoints the WAL into the database file. Sets are durable without it.
    void Save();

    // The whole store as one JSON object, keys sorted by their bytes, no spaces: ints as
    // integers, floats in their shortest round-trip form, strings as strings, unreadable rows
    // as null.
    std::string DumpJson() const;

    // False for an in-memory store, including after a failed open.
    bool IsPersistent() const { return db_ != nullptr; }
    // The file this store uses or meant to use; empty for a store made in memory.
    const std::filesystem::path& FilePath() const { return path_; }

private:
    // monostate: a row whose kind or value type cannot be read; it reads as the default.
    using Value = std::variant<std::monostate, int, float, std::string>;

    void Open(const std::filesystem::path& directory);
    bool OpenDatabase();
    bool LoadRows();
    bool PrepareStatements();
    void CloseDatabase();
    void Set(std::string_view key, Value value);
    bool Run(sqlite3_stmt* statement, const char* what, const std::string_view* key = nullptr);
    void ReportFailure(std::string_view what);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    // Logs one error per run of failing writes (a full disk would otherwise log every frame).
    bool writeFailing_ = false;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
