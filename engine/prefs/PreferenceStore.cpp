#include "engine/prefs/PreferenceStore.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/prefs/RecordJson.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

// Runs one statement to its end; `firstValue` receives the first column of the first row.
int RunSql(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    bool first = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstValue != nullptr) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text), size)
                           : std::string_view();
}

// A row that does not hold a readable value of its kind (seeded by hand, or by a newer version
// of the game) becomes an unreadable entry, so typed reads give the caller's default.
std::variant<std::monostate, int, float, std::string> ReadRow(sqlite3_stmt* statement) {
    const std::string_view kind = ColumnText(statement, 1);
    const int type = sqlite3_column_type(statement, 2);
    if (kind == kKindInt && type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        const double value = sqlite3_column_double(statement, 2);
        const float narrowed = static_cast<float>(value);
        if (std::isinf(narrowed) == std::isinf(value)) {
            return narrowed;
        }
    } else if (kind == kKindString && type == SQLITE_TEXT) {
        return std::string(ColumnText(statement, 2));
    }
    return std::monostate{};
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const fs::path& directory) {
    Open(directory);
}

PreferenceStore::~PreferenceStore() {
    CloseDatabase();
}

fs::path PreferenceStore::DefaultDataDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / "zipwell";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "zipwell";
    }
    return {};
}

PreferenceStore& PreferenceStore::Current() {
    return Service<PreferenceStore>::Current();
}

bool PreferenceStore::HasCurrent() {
    return Service<PreferenceStore>::Find() != nullptr;
}

void PreferenceStore::Open(const fs::path& directory) {
    if (directory.empty()) {
        Log::Error(
            "preference store: no data directory is known; preferences are kept in memory "
            "for this run only");
        return;
    }
    path_ = directory / kFileName;

    std::error_code error;
    if (fs::create_directories(directory, error)) {
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    if (!error && !fs::is_directory(directory, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        Log::Error("preference store: cannot use the directory " + directory.string() + " (" +
                   error.message() + "); preferences are kept in memory for this run only");
        return;
    }

    // The file is made here, empty (SQLite reads an empty file as an empty database), so it is
    // the user's alone before any value is written; SQLite gives its -wal and -shm files the
    // same permissions.
    if (!fs::exists(path_, error) && !error) {
        std::ofstream{path_};
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace, error);
    }
    if (error) {
        Log::Error("preference store: cannot create " + path_.string() + " (" + error.message() +
                   "); preferences are kept in memory for this run only");
        return;
    }

    if (!OpenDatabase()) {
        CloseDatabase();
        values_.clear();
    }
}

bool PreferenceStore::OpenDatabase() {
    // No SQLITE_OPEN_CREATE: SQLite must never make the file itself, with wider permissions.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ReportFailure("cannot open");
        return false;
    }
    sqlite3_busy_timeout(db_, 1000);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        ReportFailure("cannot write to");
        return false;
    }
    // Everything is checked and read before the first write (the journal mode switch, the
    // table), so a damaged or foreign file is left exactly as it was.
    std::string check;
    if (RunSql(db_, "PRAGMA quick_check", &check) != SQLITE_OK || check != "ok") {
        ReportFailure("found a damaged database in");
        return false;
    }
    std::string tables;
    if (RunSql(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
               &tables) != SQLITE_OK) {
        ReportFailure("cannot read");
        return false;
    }
    // An existing table must read and take the statements (a table of another shape fails here).
    if (tables != "0" && !(LoadRows() && PrepareStatements())) {
        return false;
    }

    std::string journalMode;
    if (RunSql(db_, "PRAGMA journal_mode=WAL", &journalMode) != SQLITE_OK) {
        ReportFailure("cannot set up");
        return false;
    }
    if (journalMode != "wal") {
        // Still durable against a kill (each commit is written out), only slower.
        Log::Warning("preference store: WAL is not available for " + path_.string() +
                     ", using journal mode " + journalMode);
    }
    if (RunSql(db_, "PRAGMA synchronous=NORMAL") != SQLITE_OK ||
        RunSql(db_,
               "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, "
               "value)") != SQLITE_OK) {
        ReportFailure("cannot set up");
        return false;
    }

    return upsert_ != nullptr || PrepareStatements();
}

bool PreferenceStore::PrepareStatements() {
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
               SQLITE_OK;
    };
    if (!prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO "
                 "UPDATE SET kind = excluded.kind, value = excluded.value",
                 &upsert_) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", &delete_) ||
        !prepare("DELETE FROM prefs", &deleteAll_)) {
        ReportFailure("cannot use the table in");
        return false;
    }
    return true;
}

bool PreferenceStore::LoadRows() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) !=
        SQLITE_OK) {
        ReportFailure("cannot read");
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        values_.insert_or_assign(std::string(ColumnText(select, 0)), ReadRow(select));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        ReportFailure("cannot read");
        return false;
    }
    return true;
}

void PreferenceStore::CloseDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    // Closing the last connection checkpoints the WAL and removes it.
    sqlite3_close(db_);
    db_ = nullptr;
}

void PreferenceStore::ReportFailure(std::string_view what) {
    const char* reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    Log::Error("preference store: " + std::string(what) + " " + path_.string() + " (" + reason +
               "); the file is left as it is and preferences are kept in memory for this run "
               "only");
}

bool PreferenceStore::Run(sqlite3_stmt* statement, const char* what, const std::string_view* key) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE) {
        writeFailing_ = false;
        return true;
    }
    if (!writeFailing_) {
        const std::string quotedKey = key != nullptr ? " \"" + std::string(*key) + "\"" : "";
        Log::Error("preference store: cannot " + std::string(what) + quotedKey + " in " +
                   path_.string() + " (" + sqlite3_errmsg(db_) +
                   "); the change is kept for this run only");
    }
    writeFailing_ = true;
    return false;
}

void PreferenceStore::Set(std::string_view key, Value value) {
    if (db_ != nullptr) {
        // SQLITE_STATIC is safe: the statement is stepped and reset before the key goes away.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_text(upsert_, 2, kKindInt, -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 3, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            sqlite3_bind_text(upsert_, 2, kKindFloat, -1, SQLITE_STATIC);
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*real));
        } else if (const std::string* text = std::get_if<std::string>(&value)) {
            sqlite3_bind_text(upsert_, 2, kKindString, -1, SQLITE_STATIC);
            sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_text(upsert_, 2, kKindFloat, -1, SQLITE_STATIC);
            sqlite3_bind_null(upsert_, 3);
        }
        Run(upsert_, "write", &key);
    }
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite stores NaN as NULL; the copy in memory says the same, so reads agree before
        // and after a restart.
        Log::Warning("preference store: NaN cannot be stored for \"" + std::string(key) +
                     "\"; the key reads as its default");
        Set(key, std::monostate{});
        return;
    }
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (const int* value = std::get_if<int>(&found->second)) {
            return *value;
        }
    }
    return fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (const float* value = std::get_if<float>(&found->second)) {
            return *value;
        }
    }
    return fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (const std::string* value = std::get_if<std::string>(&found->second)) {
            return *value;
        }
    }
    return std::string(fallback);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.count(key) > 0;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (db_ != nullptr) {
        sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        Run(delete_, "delete", &key);
    }
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

void PreferenceStore::DeleteAll() {
    if (db_ != nullptr) {
        Run(deleteAll_, "delete all keys");
    }
    values_.clear();
}

void PreferenceStore::Save() {
    if (db_ == nullptr) {
        return;
    }
    // Passive: never waits for another reader, so a flush cannot stall a frame.
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Warning("preference store: cannot flush " + path_.string() + " (" +
                     sqlite3_errmsg(db_) + "); the values stay safe in the WAL");
    }
}

std::string PreferenceStore::DumpJson() const {
    std::string out = "{";
    for (const auto& [key, value] : values_) {
        if (out.size() > 1) {
            out += ',';
        }
        record_json::AppendString(out, key);
        out += ':';
        if (const int* number = std::get_if<int>(&value)) {
            record_json::AppendInt(out, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            record_json::AppendFloat(out, *real);
        } else if (const std::string* text = std::get_if<std::string>(&value)) {
            record_json::AppendString(out, *text);
        } else {
            out += "null";
        }
    }
    out += '}';
    return out;
}

}  // namespace engine
