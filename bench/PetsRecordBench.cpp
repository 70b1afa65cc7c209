// A saved pets record far larger than the room (a million entries, as a damaged or hand-made
// store may hold): the start that finds it, the starts after it, and the save that follows
// every purchase, against the same with an ordinary record. The entries that find no place are
// set aside once, so a save after a huge record should cost what a save after an ordinary one
// does (BM_PetsSave/1 over BM_PetsSave/0 close to 1), and later starts should not write them
// again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "content/Content.h"
#include "engine/app/App.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "pets/PetsManager.h"
#include "pets/PetsRecord.h"

namespace {

namespace fs = std::filesystem;
using Zipwell::Scripts::PetsManager;
using Zipwell::Scripts::PetsRecord;

constexpr int kRecordBenchLobbyFrames = 240;
constexpr int kHugeRecord = 1000000;

// A throwaway store file for one benchmark run, past the tutorial.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "zw-pets-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~BenchStore() {
        std::error_code ignored;
        if (!path_.empty()) {
            fs::remove_all(path_, ignored);
        }
    }
    // A record of `entries` pets of a kind the catalogue has, in a store past the tutorial.
    void Seed(int entries) const {
        engine::PreferenceStore store(path_);
        store.SetInt("TutorialHasSeen", 1);
        std::string record = R"({"actives":[],"inventory":[)";
        for (int i = 0; i < entries; ++i) {
            record += i == 0 ? R"("Jackalope")" : R"(,"Jackalope")";
        }
        record += "]}";
        store.SetString(PetsRecord::PETS_INVENTORY_KEY, record);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Boots the game over the store and runs until the lobby's first frames are done.
void Boot(engine::PreferenceStore& store) {
    engine::AppOptions options;
    options.store = &store;
    engine::App app(options);
    content::RegisterContent(app.GetWorld());
    app.GetWorld().LoadSceneNow(content::BootScene());
    app.Step(kRecordBenchLobbyFrames);
}

// Arg 0: an ordinary record; 1: a huge one. Each iteration is the first start over a freshly
// seeded store; the label gives what the second start over it cost.
void BM_PetsBoot(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const BenchStore dir;
        dir.Seed(state.range(0) == 1 ? kHugeRecord : 12);
        state.ResumeTiming();
        {
            engine::PreferenceStore store(dir.Path());
            Boot(store);
        }
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            engine::PreferenceStore store(dir.Path());
            Boot(store);
        }
        const std::chrono::duration<double, std::milli> again =
            std::chrono::steady_clock::now() - start;
        state.SetLabel("second start " + std::to_string(static_cast<int>(again.count())) + " ms");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PetsBoot)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// One save of the collection, as after every purchase, merge or move, once the record read at
// the start was ordinary (0) or huge (1).
void BM_PetsSave(benchmark::State& state) {
    const BenchStore dir;
    dir.Seed(state.range(0) == 1 ? kHugeRecord : 12);
    engine::PreferenceStore store(dir.Path());
    engine::AppOptions options;
    options.store = &store;
    engine::App app(options);
    content::RegisterContent(app.GetWorld());
    app.GetWorld().LoadSceneNow(content::BootScene());
    app.Step(kRecordBenchLobbyFrames);
    PetsManager* manager = PetsManager::instance.Get();
    if (manager == nullptr) {
        state.SkipWithError("the lobby has no pets");
        return;
    }
    for (auto _ : state) {
        manager->SavePets();
    }
}
BENCHMARK(BM_PetsSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
