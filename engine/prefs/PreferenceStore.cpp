/*
 * Keeps typed key/value preferences in memory and mirrors each change into an SQLite file inside a
 * locked data folder. Reads are answered from values_ alone; setters and deletes change values_
 * first, then note the key as owed, and WriteOwed brings the file up to date at once or when the
 * outermost Transaction ends. Opening locks the folder, makes the file, checks and reads it, and
 * only then writes to it. When a step fails, the store falls back to reading without saving, or to
 * memory alone. A null db_ marks both states, and saveProblem_ holds the reason in words for the
 * player.
 */
#include "engine/prefs/PreferenceStore.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/prefs/RecordJson.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// These words are written to the kind column and compared when rows are read back, so changing one
// would turn existing rows of that kind into unreadable ones.
constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

// Runs one statement to its end; `firstValue` receives the first column of the first row.
int RunSql(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* statement = nullptr;
    // The tail pointer is null, so text after the first statement would be ignored: pass one
    // statement per call. A failed prepare leaves the statement null, so there is nothing to
    // finalize on that return.
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    bool first = true;
    // Later rows are stepped through but dropped. With no row at all, firstValue keeps what the
    // caller put there; a NULL column gives an empty string.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstValue != nullptr) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(statement);
    // SQLITE_DONE is folded into SQLITE_OK, so callers have a single success code to test.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool HasTable(sqlite3* db, const char* name) {
    // The name is pasted into the SQL without quoting, so it must be a constant of this code and
    // not text from outside. A failed query also answers false, the same as a missing table.
    const std::string sql =
        std::string("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '") + name +
        "'";
    std::string count;
    return RunSql(db, sql.c_str(), &count) == SQLITE_OK && count != "0";
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, because the fetch may convert the value and the
    // count must describe the converted form. The view points into SQLite's own buffer: it ends
    // with the next step, reset or finalize of the statement, so copy it to keep it.
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text), size)
                           : std::string_view();
}

// Reads a column as an int by its actual storage type, whatever the kind column says. Anything
// that is not exactly a whole number within int's range gives nullopt rather than a rounded or
// clipped value.
std::optional<int> IntOf(sqlite3_stmt* statement, int column) {
    constexpr sqlite3_int64 kMin = std::numeric_limits<int>::min();
    constexpr sqlite3_int64 kMax = std::numeric_limits<int>::max();
    sqlite3_int64 value = 0;
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            value = sqlite3_column_int64(statement, column);
            break;
        case SQLITE_FLOAT: {
            // 5000.0: a whole number, as a hand-written REAL or a spreadsheet gives it.
            const double real = sqlite3_column_double(statement, column);
            // 5000.5 fails the first test and 3000000000.0 the last, as int ends at 2147483647.
            // The range is tested before the cast, since casting a double that does not fit is
            // undefined. The negated form also turns away a NaN, for which each comparison is
            // false.
            if (!(real == std::trunc(real) && real >= static_cast<double>(kMin) &&
                  real <= static_cast<double>(kMax))) {
                return std::nullopt;
            }
            value = static_cast<sqlite3_int64>(real);
            break;
        }
        case SQLITE_TEXT: {
            // '5000': the quoted form the sqlite3 CLI makes easy.
            const std::string_view text = ColumnText(statement, column);
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text must be the number: '5000 ' and '50x' stop before the end and are
            // refused. A number too big for 64 bits sets the error; one that fits 64 bits but not
            // int is caught by the range test after the switch.
            if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
                return std::nullopt;
            }
            break;
        }
        default:
            return std::nullopt;
    }
    if (value < kMin || value > kMax) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<float> FloatOf(sqlite3_stmt* statement, int column) {
    double value = 0.0;
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            value = sqlite3_column_double(statement, column);
            break;
        case SQLITE_TEXT: {
            const std::string_view text = ColumnText(statement, column);
            std::istringstream in{std::string(text)};
            // The classic locale fixes the decimal point as '.', so '0.5' reads the same whatever
            // global locale the process has set.
            in.imbue(std::locale::classic());
            in >> value;
            // The peek demands that nothing follows the number, not even a space. The test for a
            // failed read has to come before it, because peeking at the end of the stream can set
            // the fail state itself.
            if (text.empty() || in.fail() || in.peek() != std::char_traits<char>::eof() ||
                !std::isfinite(value)) {
                return std::nullopt;
            }
            break;
        }
        default:
            return std::nullopt;
    }
    const float narrowed = static_cast<float>(value);
    // A finite double too large for float, such as 1e39, turns into infinity when narrowed and is
    // refused here. An infinity stored as a REAL is infinite on both sides, so it passes and is
    // returned as it is.
    if (std::isinf(narrowed) != std::isinf(value)) {
        return std::nullopt;
    }
    return narrowed;
}

// A row that does not hold a readable value of its kind (seeded by hand, or by a newer version
// of the game) becomes an unreadable entry, so typed reads give the caller's default.
std::variant<std::monostate, int, float, std::string> ReadRow(sqlite3_stmt* statement) {
    // Column numbers follow the SELECT in LoadRows: 0 is the key, 1 the kind, 2 the value. Strings
    // are stricter than numbers: a row of kind string whose value is stored as a number is
    // unreadable, not converted.
    const std::string_view kind = ColumnText(statement, 1);
    if (kind == kKindInt) {
        if (const std::optional<int> value = IntOf(statement, 2)) {
            return *value;
        }
    } else if (kind == kKindFloat) {
        if (const std::optional<float> value = FloatOf(statement, 2)) {
            return *value;
        }
    } else if (kind == kKindString && sqlite3_column_type(statement, 2) == SQLITE_TEXT) {
        return std::string(ColumnText(statement, 2));
    }
    return std::monostate{};
}

const char* KindOf(const std::variant<std::monostate, int, float, std::string>& value) {
    // The case numbers are positions in the variant (monostate 0, int 1, float 2, string 3), so
    // reordering its alternatives means changing this switch too.
    switch (value.index()) {
        case 1:
            return kKindInt;
        case 2:
            return kKindFloat;
        case 3:
            return kKindString;
        default:
            return "unreadable";
    }
}

const char* TypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "integer";
        case SQLITE_FLOAT:
            return "real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "blob";
        default:
            return "null";
    }
}

std::string Quoted(std::string_view text) {
    std::string out;
    record_json::AppendString(out, text);
    return out;
}

// For the player: short enough for one line of the banner.
std::string WriteProblem(int rc) {
    // An extended SQLite code carries its primary code in the low byte, so the mask lets one case
    // serve the whole family: SQLITE_READONLY_ROLLBACK is 776, or 3 * 256 + 8, and 776 & 0xFF is
    // 8, SQLITE_READONLY.
    switch (rc & 0xFF) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
            return "the save file has become read-only";
        default:
            return std::string("the save file cannot be written (") + sqlite3_errstr(rc) + ")";
    }
}

bool IsReadOnlyError(int error) {
    // These three errors mean writing is not permitted, so the store can still try to read. Other
    // errors are handled as failures by the callers.
    return error == EACCES || error == EPERM || error == EROFS;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const fs::path& directory, IntegrityCheck check, FolderLock lock) {
    Open(directory, check, lock);
}

PreferenceStore::~PreferenceStore() {
    // The database is closed before the lock is let go, so a second copy of the game cannot get
    // the folder while this one is still moving its WAL into the file. Closing the descriptor
    // releases the lock.
    CloseDatabase();
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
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
    // An empty path means neither variable gave a usable folder; Open takes it as the signal to
    // keep preferences in memory.
    return {};
}

PreferenceStore& PreferenceStore::Current() {
    return Service<PreferenceStore>::Current();
}

bool PreferenceStore::HasCurrent() {
    return Service<PreferenceStore>::Find() != nullptr;
}

// Each early return leaves the store usable. The failing step has by then set saveProblem_ and
// either loaded what the file holds for reading or left values_ empty, so callers need no error
// result.
void PreferenceStore::Open(const fs::path& directory, IntegrityCheck check, FolderLock lock) {
    if (directory.empty()) {
        saveProblem_ = "no data folder is known";
        Log::Error(
            "preference store: no data directory is known; preferences are kept in memory "
            "for this run only");
        return;
    }
    path_ = directory / kFileName;

    std::error_code error;
    // create_directories returns true only when it made something, so the owner-only permissions
    // go to a new folder and a folder that was already there keeps its own.
    if (fs::create_directories(directory, error)) {
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    if (!error && !fs::is_directory(directory, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        saveProblem_ = "the data folder cannot be made (" + error.message() + ")";
        Log::Error("preference store: cannot use the directory " + directory.string() + " (" +
                   error.message() + "); preferences are kept in memory for this run only");
        return;
    }
    if (!LockDirectory(directory, lock)) {
        return;
    }
    if (::access(directory.c_str(), W_OK) != 0 && IsReadOnlyError(errno)) {
        // SQLite must make its -wal and -shm files next to the file.
        OpenReadOnly("the data folder is read-only", std::strerror(errno));
        return;
    }
    if (!CreateFile()) {
        return;
    }
    if (::access(path_.c_str(), W_OK) != 0 && IsReadOnlyError(errno)) {
        OpenReadOnly("the save file is read-only", std::strerror(errno));
        return;
    }
    // False means the file must not be used, so rows read before the failure are dropped too.
    // Cases that fall back to read-only return true from OpenDatabase, because their loaded values
    // have to survive this point.
    if (!OpenDatabase(check)) {
        CloseDatabase();
        values_.clear();
    }
}

bool PreferenceStore::LockDirectory(const fs::path& directory, FolderLock lock) {
    // The host has already said that another copy holds the lock, so no lock is tried here and the
    // file is opened for reading only.
    if (lock == FolderLock::HeldElsewhere) {
        OpenReadOnly("another copy of the game is using the same data folder",
                     "its host says another copy holds the folder's lock");
        return false;
    }
    // The lock belongs to this open descriptor and lasts until it is closed, which is why lockFd_
    // is kept for the life of the store. O_CLOEXEC stops a program started from the game from
    // inheriting the descriptor and holding the lock after the game has ended.
    lockFd_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd_ < 0) {
        const int error = errno;
        saveProblem_ =
            std::string("the data folder cannot be opened (") + std::strerror(error) + ")";
        Log::Error("preference store: cannot open the directory " + directory.string() + " (" +
                   std::strerror(error) + "); preferences are kept in memory for this run only");
        return false;
    }
    // LOCK_NB makes a second copy fail at once with EWOULDBLOCK instead of hanging until the first
    // one quits. errno is saved before close, which may overwrite it.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(lockFd_);
        lockFd_ = -1;
        if (error == EWOULDBLOCK) {
            OpenReadOnly("another copy of the game is using the same data folder",
                         "it holds the folder's lock");
            return false;
        }
        // A file system without locks still keeps progress; only a second copy could clash.
        Log::Warning("preference store: cannot lock the directory " + directory.string() + " (" +
                     std::strerror(error) + "); a second copy of the game would not be noticed");
    }
    return true;
}

bool PreferenceStore::CreateFile() {
    // The file is made here, empty (SQLite reads an empty file as an empty database), so it is
    // the user's alone before any value is written; SQLite gives its -wal and -shm files the
    // same permissions.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // The umask may have taken bits away, never added any; this restores exactly 0600.
        ::fchmod(fd, 0600);
        ::close(fd);
        return true;
    }
    const int error = errno;
    if (error == EEXIST) {
        return true;
    }
    if (IsReadOnlyError(error)) {
        OpenReadOnly("the data folder is read-only", std::strerror(error));
        return false;
    }
    Fail("the save file cannot be made", std::strerror(error), "cannot create");
    return false;
}

bool PreferenceStore::CheckIntegrity(IntegrityCheck check, std::string& detail) {
    // Skip applies only to the normal opening path; ReadValues asks for the full check whatever
    // the caller of Open chose.
    if (check == IntegrityCheck::Skip) {
        return true;
    }
    std::string result;
    const int rc = RunSql(db_, "PRAGMA integrity_check", &result);
    if (rc != SQLITE_OK) {
        detail = sqlite3_errstr(rc);
        return false;
    }
    if (result != "ok") {
        detail = result;
        return false;
    }
    return true;
}

// The result says whether values_ may be kept, not whether the file can be written: paths that end
// in OpenReadOnly return true with db_ already null. On false, the handle is still open and Open
// closes it.
bool PreferenceStore::OpenDatabase(IntegrityCheck check) {
    // No SQLITE_OPEN_CREATE: SQLite must never make the file itself, with wider permissions.
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        Fail("the save file cannot be opened", sqlite3_errstr(rc), "cannot open");
        return false;
    }
    // The folder lock only keeps out other copies of the game. Another program, such as the
    // sqlite3 shell, may hold the file's own lock, so a statement waits up to 1000 milliseconds
    // for it before failing as busy.
    sqlite3_busy_timeout(db_, 1000);
    // SQLite may quietly fall back to a read-only connection when it is refused a writable one, so
    // a successful open does not yet prove that writes will work.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        OpenReadOnly("the save file is read-only", "SQLite opened it read-only");
        return true;
    }
    // Everything is checked and read before the first write (the journal mode switch, the
    // tables), so a damaged, foreign or newer file is left exactly as it was.
    std::string detail;
    if (!CheckIntegrity(check, detail)) {
        Fail("the save file is damaged", detail, "found a damaged database in");
        return false;
    }
    std::string version;
    rc = RunSql(db_, "PRAGMA user_version", &version);
    if (rc != SQLITE_OK) {
        Fail("the save file cannot be read", sqlite3_errstr(rc), "cannot read");
        return false;
    }
    const long long fileVersion = std::atoll(version.c_str());
    // Other programs stamp versions too; a later game keeps the prefs table.
    if (fileVersion > kSchemaVersion && HasTable(db_, "prefs")) {
        OpenReadOnly("the save file was made by a newer version of the game",
                     "its schema version is " + version + ", this game knows up to " +
                         std::to_string(kSchemaVersion));
        return true;
    }
    // A version above ours without a prefs table cannot be a later save, so the version itself is
    // the evidence. Otherwise the tables are inspected, which also catches a foreign file whose
    // version is 0. A new empty file has version 0 and no objects, and passes.
    const std::string foreign =
        fileVersion > kSchemaVersion ? "its schema version is " + version : ForeignObject();
    if (!foreign.empty()) {
        Fail("the save file was made by another program", foreign,
             "found a file of another program in");
        return false;
    }
    // The keys gathered here are handed to SetUp, which copies their rows aside before any later
    // write can replace them.
    std::vector<std::string> unreadable;
    if (HasTable(db_, "prefs") && !LoadRows(&unreadable, detail)) {
        Fail("the save file cannot be read", detail, "cannot read");
        return false;
    }
    LoadKeptKeys();

    // The file reads well; what fails from here on fails to write (a full disk), and the game
    // plays on with the values it has read.
    std::string journalMode;
    rc = RunSql(db_, "PRAGMA journal_mode=WAL", &journalMode);
    if (rc == SQLITE_OK) {
        rc = RunSql(db_, "PRAGMA synchronous=NORMAL");
    }
    if (rc != SQLITE_OK) {
        OpenReadOnly(WriteProblem(rc), sqlite3_errstr(rc));
        return true;
    }
    if (journalMode != "wal") {
        // Still durable against a kill (each commit is written out), only slower.
        Log::Warning("preference store: WAL is not available for " + path_.string() +
                     ", using journal mode " + journalMode);
    }
    rc = SetUp(unreadable, fileVersion, detail);
    if (rc != SQLITE_OK) {
        // Without the originals kept, a write could destroy them: nothing is written this run.
        OpenReadOnly(WriteProblem(rc), detail);
        return true;
    }
    // A brand-new file also has a version below ours; requiring loaded values keeps it from being
    // logged as an upgrade.
    if (fileVersion < kSchemaVersion && !values_.empty()) {
        Log::Info("preference store: " + path_.string() + " upgraded from schema version " +
                  version + " to " + std::to_string(kSchemaVersion));
    }
    return true;
}

int PreferenceStore::SetUp(const std::vector<std::string>& unreadable, long long fileVersion,
                           std::string& detail) {
    // One transaction: an older file is upgraded whole or not at all.
    const std::string stamp = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
    const char* const setup[] = {
        "BEGIN IMMEDIATE",
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
        // No affinity on value: the original is kept with its own type.
        "CREATE TABLE IF NOT EXISTS prefs_unreadable(key TEXT, kind TEXT, value)",
    };
    int rc = SQLITE_OK;
    for (const char* sql : setup) {
        // BEGIN has to run first so that the tables, the copied rows and the version stamp share
        // one transaction. The tables come before PrepareStatements, because SQLite checks table
        // names when it prepares a statement.
        if ((rc = RunSql(db_, sql)) != SQLITE_OK) {
            detail = sqlite3_errmsg(db_);
            break;
        }
    }
    if (rc == SQLITE_OK && !PrepareStatements(detail)) {
        rc = sqlite3_errcode(db_);
    }
    for (std::size_t i = 0; rc == SQLITE_OK && i < unreadable.size(); ++i) {
        const std::string& key = unreadable[i];
        sqlite3_bind_text(keepUnreadable_, 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_STATIC);
        rc = sqlite3_step(keepUnreadable_);
        sqlite3_reset(keepUnreadable_);
        sqlite3_clear_bindings(keepUnreadable_);
        if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        } else {
            detail = "the unreadable row " + Quoted(key) + " could not be kept (" +
                     sqlite3_errstr(rc) + ")";
        }
    }
    // user_version is stored in the database header and is part of the transaction, so a rollback
    // takes the stamp back as well. A file can therefore not claim the new version without the
    // tables and kept rows that go with it.
    if (rc == SQLITE_OK && fileVersion < kSchemaVersion) {
        rc = RunSql(db_, stamp.c_str());
    }
    if (rc == SQLITE_OK) {
        rc = RunSql(db_, "COMMIT");
    }
    if (rc != SQLITE_OK) {
        // The cause is put into words before the rollback, which would replace the connection's
        // last error message.
        if (detail.empty()) {
            detail = sqlite3_errstr(rc);
        }
        // Some errors make SQLite roll back by itself. Autocommit is off (0) only while a
        // transaction is still open, so the rollback is sent just when there is something to undo.
        if (sqlite3_get_autocommit(db_) == 0) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    return rc;
}

// Returns an empty string when the file holds nothing but this store's own objects in their
// expected shape. Any other text, an SQLite error message included, makes OpenDatabase refuse the
// file before writing to it.
std::string PreferenceStore::ForeignObject() {
    // This code makes two tables and the key's index, nothing else.
    sqlite3_stmt* select = nullptr;
    std::string found;
    if (sqlite3_prepare_v2(db_,
                           "SELECT type, name FROM sqlite_master WHERE NOT ((type = 'table' AND "
                           "name IN ('prefs', 'prefs_unreadable')) OR (type = 'index' AND name = "
                           "'sqlite_autoindex_prefs_1')) ORDER BY name LIMIT 1",
                           -1, &select, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db_);
    }
    if (sqlite3_step(select) == SQLITE_ROW) {
        found = "it holds the " + std::string(ColumnText(select, 0)) + " " +
                Quoted(ColumnText(select, 1));
    }
    sqlite3_finalize(select);
    if (!found.empty()) {
        return found;
    }
    struct Shape {
        const char* table;
        const char* columns;
    };
    // name:primary-key position, in order.
    constexpr Shape kShapes[] = {{"prefs", "key:1 kind:0 value:0"},
                                 {"prefs_unreadable", "key:0 kind:0 value:0"}};
    for (const Shape& shape : kShapes) {
        if (!HasTable(db_, shape.table)) {
            continue;
        }
        const std::string sql = std::string("PRAGMA table_info(") + shape.table + ")";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &select, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db_);
        }
        std::string columns;
        while (sqlite3_step(select) == SQLITE_ROW) {
            columns += (columns.empty() ? "" : " ") + std::string(ColumnText(select, 1)) + ":" +
                       std::to_string(sqlite3_column_int(select, 5));
        }
        sqlite3_finalize(select);
        if (columns != shape.columns) {
            return "its table " + std::string(shape.table) + " has the columns " + columns;
        }
    }
    return {};
}

void PreferenceStore::LoadKeptKeys() {
    // A file opened for the first time has no such table yet, as SetUp creates it later. Only the
    // log line and the notice to the player depend on this list, so a failed query leaves the
    // loaded values as they are.
    if (!HasTable(db_, kUnreadableTable)) {
        return;
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT DISTINCT key FROM prefs_unreadable ORDER BY key", -1,
                           &select, nullptr) != SQLITE_OK) {
        return;
    }
    std::string keys;
    while (sqlite3_step(select) == SQLITE_ROW) {
        const std::string key(ColumnText(select, 0));
        keys += (keys.empty() ? "" : ", ") + Quoted(key);
        keptKeys_.insert(key);
    }
    sqlite3_finalize(select);
    if (!keys.empty()) {
        Log::Info("preference store: the table " + std::string(kUnreadableTable) +
                  " keeps rows that could not be read, of the keys " + keys);
    }
}

// Drops the writable connection and reloads the values through read-only ones that are closed
// again, so db_ ends null and later changes stay in memory. It tries up to two ways of reading:
// the file in place, then, depending on the WAL, either the file as immutable or a private copy.
void PreferenceStore::OpenReadOnly(const std::string& problem, std::string_view cause) {
    CloseDatabase();
    values_.clear();
    saveProblem_ = problem;
    const std::string what =
        "preference store: " + problem + " (" + path_.string() + ": " + std::string(cause) + ")";
    std::error_code error;
    if (!fs::exists(path_, error)) {
        Log::Error(what + "; there is no save file yet, and no change is saved this run");
        return;
    }
    std::string detail = ReadValues(path_, false);
    if (!detail.empty()) {
        std::error_code noWal;
        // A missing WAL sets noWal. The size matters because an immutable open ignores the WAL:
        // commits still waiting in it would be absent from the values without any error.
        const std::uintmax_t walSize = fs::file_size(path_.string() + "-wal", noWal);
        // In a folder where SQLite cannot make the -shm index it wants even for reading: with no
        // WAL content, the file alone holds every value; with some, a copy elsewhere reads it.
        detail = noWal || walSize == 0 ? ReadValues(path_, true) : ReadValuesFromCopy();
    }
    if (detail.empty()) {
        Log::Error(what + "; playing with the values it holds, but no change is saved this run");
        return;
    }
    // Never shown as a new game: the player is told the progress is there, only unread.
    values_.clear();
    keptKeys_.clear();
    saveProblem_ = problem + "; the saved progress could not be read in full and is left as it is";
    Log::Error(what + ", and its values cannot be read in full (" + detail +
               "); playing from the defaults, and no change is saved this run");
}

std::string PreferenceStore::ReadValuesFromCopy() {
    std::error_code error;
    std::string folder = (fs::temp_directory_path(error) / "zipwell-prefs-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, which is why folder is a writable string,
    // and makes a folder only this user can enter.
    if (error || ::mkdtemp(folder.data()) == nullptr) {
        return std::string("no private folder for a copy of the file (") + std::strerror(errno) +
               ")";
    }
    const fs::path copy = fs::path(folder) / kFileName;
    std::string detail;
    // The copies keep the file name and its '-wal' suffix, since SQLite finds the WAL by that
    // name. This path is taken only when a WAL with content was seen, so failing to copy it is an
    // error and not a file to skip.
    for (const char* suffix : {"", "-wal"}) {
        if (!fs::copy_file(path_.string() + suffix, copy.string() + suffix, error)) {
            detail = "cannot copy the file" + std::string(suffix) + " (" + error.message() + ")";
            break;
        }
    }
    if (detail.empty()) {
        detail = ReadValues(copy, false);
    }
    // Runs after a failed copy too, so no duplicate of the player's data stays in the temporary
    // folder.
    fs::remove_all(folder, error);
    return detail;
}

// Fills values_ from one file and returns an empty string on success, or the reason. The
// connection lasts only for this call. A sound file without a prefs table succeeds with no values.
std::string PreferenceStore::ReadValues(const fs::path& file, bool immutable) {
    values_.clear();
    std::string name = file.string();
    int flags = SQLITE_OPEN_READONLY;
    if (immutable) {
        std::string uri = "file:";
        for (const char c : name) {
            // These characters have a meaning of their own in a URI, so a path containing them
            // would otherwise be cut or decoded wrongly. For '?', code 0x3F, the high half gives
            // '3' and the low half 'F', so 'a?b' becomes 'a%3Fb'.
            if (c == '%' || c == '?' || c == '#') {
                static const char kHex[] = "0123456789ABCDEF";
                uri += '%';
                uri += kHex[static_cast<unsigned char>(c) >> 4];
                uri += kHex[static_cast<unsigned char>(c) & 0xF];
            } else {
                uri += c;
            }
        }
        name = uri + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    std::string detail;
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        detail = sqlite3_errstr(rc);
    } else if (!CheckIntegrity(IntegrityCheck::Full, detail)) {
        detail = "the check failed: " + detail;
    } else if (HasTable(db_, "prefs")) {
        // No list is passed because nothing can be copied aside without writing. The result is not
        // needed: a failure leaves its reason in detail.
        LoadRows(nullptr, detail);
    }
    if (detail.empty()) {
        LoadKeptKeys();
    }
    // Needed after a failed open as well, since SQLite usually hands back a handle that has to be
    // closed even then.
    CloseDatabase();
    return detail;
}

bool PreferenceStore::PrepareStatements(std::string& detail) {
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
               SQLITE_OK;
    };
    // The last statement compares with IS, under which two NULLs are equal. An unreadable row
    // stays in prefs until its key is written, so it is met again at each start; with '=' a row
    // holding a NULL value would never match its earlier copy and one more would be added each
    // time.
    if (!prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO "
                 "UPDATE SET kind = excluded.kind, value = excluded.value",
                 &upsert_) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", &delete_) ||
        !prepare("DELETE FROM prefs", &deleteAll_) || !prepare("BEGIN IMMEDIATE", &begin_) ||
        !prepare("COMMIT", &commit_) ||
        !prepare("INSERT INTO prefs_unreadable(key, kind, value) SELECT key, kind, value FROM "
                 "prefs p WHERE p.key = ?1 AND NOT EXISTS (SELECT 1 FROM prefs_unreadable u "
                 "WHERE u.key IS p.key AND u.kind IS p.kind AND u.value IS p.value)",
                 &keepUnreadable_)) {
        detail = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool PreferenceStore::LoadRows(std::vector<std::string>* unreadable, std::string& detail) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) !=
        SQLITE_OK) {
        detail = sqlite3_errmsg(db_);
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(ColumnText(select, 0));
        Value value = ReadRow(select);
        if (std::holds_alternative<std::monostate>(value)) {
            Log::Warning("preference store: the row " + Quoted(key) + " of kind " +
                         Quoted(ColumnText(select, 1)) + " holds a value of type " +
                         TypeName(sqlite3_column_type(select, 2)) +
                         " that cannot be read; it reads as the default" +
                         (unreadable != nullptr
                              ? std::string(", and the row is kept as it was in the table ") +
                                    kUnreadableTable
                              : std::string()));
            if (unreadable != nullptr) {
                unreadable->push_back(key);
            }
            keptKeys_.insert(key);
        }
        // An unreadable row gets an entry as well, holding monostate. HasKey therefore answers
        // true for it, while the typed getters return the caller's fallback.
        values_.insert_or_assign(std::move(key), std::move(value));
    }
    sqlite3_finalize(select);
    // The loop also ends on an error part way through, so only SQLITE_DONE proves that the table
    // was read to its end.
    if (rc != SQLITE_DONE) {
        detail = sqlite3_errstr(rc);
        return false;
    }
    return true;
}

void PreferenceStore::CloseDatabase() {
    // sqlite3_close refuses a connection that still has unfinalized statements, so they go first.
    // Finalizing or closing a null pointer does nothing, which lets this run on a half-opened
    // store and more than once.
    for (sqlite3_stmt** statement :
         {&upsert_, &delete_, &deleteAll_, &begin_, &commit_, &keepUnreadable_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    // Closing the last connection checkpoints the WAL and removes it.
    sqlite3_close(db_);
    db_ = nullptr;
}

// Only records and logs the problem. The caller must return false so that Open closes the handle
// and drops the values.
void PreferenceStore::Fail(std::string problem, std::string_view detail, std::string_view what) {
    saveProblem_ = std::move(problem);
    Log::Error("preference store: " + std::string(what) + " " + path_.string() + " (" +
               std::string(detail) +
               "); the file is left as it is and preferences are kept in memory for this run "
               "only");
}

bool PreferenceStore::Run(sqlite3_stmt* statement, const char* what, std::string_view key) {
    // The code is taken from the step, then the statement is reset and its bindings cleared on
    // success and failure alike. A statement left unreset could hold its locks, and bindings made
    // with SQLITE_STATIC would point at memory that may be gone.
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
        return true;
    }
    // Logged once for each run of failures: the flag stays set until WriteOwed succeeds, so a full
    // disk does not add a line for every change.
    if (!writeFailing_) {
        const std::string quotedKey = key.empty() ? "" : " " + Quoted(key);
        Log::Error("preference store: cannot " + std::string(what) + quotedKey + " in " +
                   path_.string() + " (" + sqlite3_errstr(rc) +
                   "); the change is kept in memory and written again with the next change");
    }
    writeFailing_ = true;
    saveProblem_ = WriteProblem(rc);
    return false;
}

// Writes what the key holds now, not what it held when it was noted as owed. A key set three times
// inside a transaction costs one upsert, and one set and then deleted costs one delete.
bool PreferenceStore::WriteKey(std::string_view key) {
    const auto found = values_.find(key);
    // SQLITE_STATIC is safe: the statement is stepped and reset before the key goes away.
    if (found == values_.end()) {
        sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return Run(delete_, "delete", key);
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const Value& value = found->second;
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_text(upsert_, 2, kKindInt, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_text(upsert_, 2, kKindFloat, -1, SQLITE_STATIC);
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*real));
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(upsert_, 2, kKindString, -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else {
        // The kind column does not accept NULL, so a valueless entry needs some kind. A float row
        // with a NULL value is read back by ReadRow as monostate, which matches the copy in
        // memory.
        sqlite3_bind_text(upsert_, 2, kKindFloat, -1, SQLITE_STATIC);
        sqlite3_bind_null(upsert_, 3);
    }
    return Run(upsert_, "write", key);
}

void PreferenceStore::Persist(std::string_view key) {
    if (db_ == nullptr) {
        return;
    }
    // The key is noted before the write is tried, so a failed write leaves it owed and the next
    // change takes it along.
    owed_.emplace(key);
    if (openTransactions_ == 0) {
        WriteOwed();
    }
}

// Brings the file level with values_. On failure the transaction is rolled back and the owed sets
// stay as they are, so the next call repeats the whole batch.
void PreferenceStore::WriteOwed() {
    // Rows waiting in keepAside_ do not start a write on their own. They are still intact in prefs
    // until some change is written, and that change copies them first.
    if (!owedWipe_ && owed_.empty()) {
        return;
    }
    // One change commits on its own; several (a transaction, changes left owed by a failing
    // disk, a row to keep aside first) commit together, so the file never holds half of them.
    const bool several = owedWipe_ || owed_.size() > 1 || !keepAside_.empty();
    bool written = !several || Run(begin_, "begin a transaction");
    // The order matters: the copies are taken from prefs, so they must come before the wipe and
    // the upserts that destroy the originals. The wipe in turn precedes the keys: DeleteAll
    // followed by SetInt("a", 1) in one transaction has to end with the row 'a' present.
    for (auto key = keepAside_.begin(); written && key != keepAside_.end(); ++key) {
        sqlite3_bind_text(keepUnreadable_, 1, key->data(), static_cast<int>(key->size()),
                          SQLITE_STATIC);
        written = Run(keepUnreadable_, "keep the row read as another kind", *key);
    }
    if (written && owedWipe_) {
        written = Run(deleteAll_, "delete all keys");
    }
    for (auto key = owed_.begin(); written && key != owed_.end(); ++key) {
        written = WriteKey(*key);
    }
    if (written && several) {
        written = Run(commit_, "commit a transaction");
    }
    if (!written) {
        if (sqlite3_get_autocommit(db_) == 0) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return;
    }
    // Cleared only after the commit has gone through, and before the callback, so nothing already
    // saved is still listed as owed when it runs.
    owed_.clear();
    owedWipe_ = false;
    keepAside_.clear();
    if (committed_) {
        committed_();
    }
    // Zero means no limit. With 1, the process ends right after the next commit; _exit runs no
    // destructors, so the WAL is left without the final checkpoint that closing would do.
    if (exitAfterCommits_ > 0 && --exitAfterCommits_ == 0) {
        ::_exit(kExitAfterCommitStatus);
    }
    if (writeFailing_) {
        writeFailing_ = false;
        saveProblem_.clear();
        Log::Info("preference store: " + path_.string() +
                  " takes writes again; every change made meanwhile is saved");
    }
}

void PreferenceStore::Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        // The report has to come before the assignment, because it reads the old kind from values_
        // and queues the old row. If "a" holds the int 5 and a string is set, the int row is
        // copied to the unreadable table and then overwritten. A monostate on either side is not a
        // clash of kinds.
        if (found->second.index() != value.index() &&
            !std::holds_alternative<std::monostate>(found->second) &&
            !std::holds_alternative<std::monostate>(value)) {
            ReportOtherKind(key, KindOf(value));
        }
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    Persist(key);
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

// There is no conversion between kinds: a key holding the float 5.0 gives the fallback here. An
// absent key does so silently, one of another kind is reported as well.
int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (const int* value = std::get_if<int>(&found->second)) {
            return *value;
        }
        ReportOtherKind(key, kKindInt);
    }
    return fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (const float* value = std::get_if<float>(&found->second)) {
            return *value;
        }
        ReportOtherKind(key, kKindFloat);
    }
    return fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (const std::string* value = std::get_if<std::string>(&found->second)) {
            return *value;
        }
        ReportOtherKind(key, kKindString);
    }
    return std::string(fallback);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.count(key) > 0;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
    // Persist runs even if the key was not in memory. WriteKey then finds no entry and issues a
    // delete, which succeeds when there is no row to remove.
    Persist(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    if (db_ == nullptr) {
        return;
    }
    // Rows still owed to the file go with the rest.
    owed_.clear();
    // The wipe is a flag and not a list of keys, so it also removes rows that values_ does not
    // know. Rows waiting in keepAside_ are deliberately not cleared here: WriteOwed copies them
    // before it deletes.
    owedWipe_ = true;
    if (openTransactions_ == 0) {
        WriteOwed();
    }
}

// Called from the getters, so it is const, yet it records the key in three sets. The row is not
// copied now, only queued for the next write.
void PreferenceStore::ReportOtherKind(std::string_view key, const char* wanted) const {
    const auto found = values_.find(key);
    if (found == values_.end() || std::holds_alternative<std::monostate>(found->second)) {
        // An unreadable row: logged and kept at opening.
        return;
    }
    // emplace reports false for a key seen before, so a getter called every frame logs and queues
    // a mismatch once in a run.
    if (!otherKind_.emplace(key).second) {
        return;
    }
    keptKeys_.emplace(key);
    Log::Warning("preference store: the row " + Quoted(key) + " holds a value of kind " +
                 Quoted(KindOf(found->second)) + " where one of kind " + Quoted(wanted) +
                 " is wanted; it reads as the default" +
                 (db_ != nullptr ? std::string(", and the row is kept as it was in the table ") +
                                       kUnreadableTable
                                 : std::string()));
    if (db_ != nullptr) {
        keepAside_.emplace(key);
    }
}

std::vector<std::string> PreferenceStore::Notices() const {
    std::vector<std::string> notices;
    if (!keptKeys_.empty()) {
        constexpr std::size_t kNamed = 3;
        std::string keys;
        std::size_t named = 0;
        for (const std::string& key : keptKeys_) {
            // Reached only when a fourth key exists: five keys read as 'a, b, c and 2 more', while
            // exactly three end the loop with no suffix.
            if (named == kNamed) {
                keys += " and " + std::to_string(keptKeys_.size() - kNamed) + " more";
                break;
            }
            keys += (named++ == 0 ? "" : ", ") + key;
        }
        notices.push_back("Saved values that could not be read are kept aside: " + keys);
    }
    notices.insert(notices.end(), notices_.begin(), notices_.end());
    return notices;
}

void PreferenceStore::AddNotice(std::string notice) {
    notices_.push_back(std::move(notice));
}

// Groups writes, not values: changes are visible to reads at once and there is no way to undo
// them. The store is held by reference and must outlive this object.
PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(store) {
    ++store_.openTransactions_;
}

PreferenceStore::Transaction::~Transaction() {
    // Nested transactions only lower the count; the outermost one writes the whole batch. This
    // also happens when the scope is left by an exception.
    if (--store_.openTransactions_ == 0 && store_.db_ != nullptr) {
        store_.WriteOwed();
    }
}

// Moves commits from the WAL into the main file. It does not write owed changes, which go through
// WriteOwed.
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
        // The text starts as a lone '{', so a length above 1 means an entry has been added and a
        // comma is due.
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
