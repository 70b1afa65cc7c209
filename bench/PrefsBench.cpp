// The preference store's cost over plain SQLite. The game writes a value on every change (each
// orb, each income tick) and reads through the store on every access, so a set should cost about
// what the bare upsert costs (BM_PrefsSetInt / BM_RawSqliteUpsert at most 1.5) and a read should
// cost next to nothing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A throwaway directory for one benchmark run.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "zw-prefs-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~BenchDir() {
        std::error_code ignored;
        if (!path_.empty()) {
            fs::remove_all(path_, ignored);
        }
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void BM_PrefsSetInt(benchmark::State& state) {
    const BenchDir dir;
    engine::PreferenceStore store(dir.Path());
    if (!store.IsPersistent()) {
        state.SkipWithError("the store could not open its file");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        store.SetInt("PlayerEnergyCoins", ++value);
    }
}
BENCHMARK(BM_PrefsSetInt);

// The same write as BM_PrefsSetInt done by hand: same file setup, pragmas, table and statement.
void BM_RawSqliteUpsert(benchmark::State& state) {
    const BenchDir dir;
    const fs::path file = dir.Path() / engine::PreferenceStore::kFileName;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE IF NOT "
                     "EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON "
                           "CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = "
                           "excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const std::string key = "PlayerEnergyCoins";
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 3, ++value);
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
        }
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteUpsert);

// A read as the game does it, among a realistic number of keys.
void BM_PrefsGetInt(benchmark::State& state) {
    const BenchDir dir;
    engine::PreferenceStore store(dir.Path());
    for (int i = 0; i < 200; ++i) {
        store.SetFloat("DebugFloatItem " + std::to_string(i), static_cast<float>(i));
    }
    store.SetInt("PlayerEnergyCoins", 1250);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("PlayerEnergyCoins", 0));
    }
}
BENCHMARK(BM_PrefsGetInt);

// Opening the store as the game does at every start, on a store of 1,000 keys, with SQLite's
// full integrity check (indexes included) and without it: what the check costs at boot.
void OpenStore(benchmark::State& state, engine::PreferenceStore::IntegrityCheck check) {
    const BenchDir dir;
    {
        engine::PreferenceStore store(dir.Path());
        for (int i = 0; i < 1000; ++i) {
            const std::string key = "Key " + std::to_string(i);
            switch (i % 3) {
                case 0:
                    store.SetInt(key, i);
                    break;
                case 1:
                    store.SetFloat(key, static_cast<float>(i) * 0.25f);
                    break;
                default:
                    store.SetString(key, "{\"currentLevel\":" + std::to_string(i) + "}");
            }
        }
    }
    for (auto _ : state) {
        engine::PreferenceStore store(dir.Path(), check);
        if (!store.IsPersistent()) {
            state.SkipWithError("the store could not open its file");
            return;
        }
        benchmark::DoNotOptimize(store.GetInt("Key 0", -1));
    }
}

void BM_PrefsOpenFullCheck(benchmark::State& state) {
    OpenStore(state, engine::PreferenceStore::IntegrityCheck::Full);
}
BENCHMARK(BM_PrefsOpenFullCheck)->Unit(benchmark::kMicrosecond);

void BM_PrefsOpenNoCheck(benchmark::State& state) {
    OpenStore(state, engine::PreferenceStore::IntegrityCheck::Skip);
}
BENCHMARK(BM_PrefsOpenNoCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
