/*
 * Measures the cost of reading and writing persistent values: settings held in memory, saves held
 * back by a write interval, full saves to disk, a remote switch, and the log console. Benchmarks
 * that need files put them in a scratch directory whose destructor deletes it. That directory is
 * declared before the store that uses it, so the store is destroyed first, while its directory
 * still exists.
 */
#include "bench/common/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopRemoteConfig.h"
#include "engine/services/LogConsole.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A scratch directory for one benchmark, removed afterwards.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gorvane-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string then holds the real path. Without a directory no benchmark could go on, hence the
        // abort.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        _path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing a filesystem error,
        // which would end the program if it left a destructor.
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would own the same path, and whichever object died first would delete the directory
    // under the other.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::string File(const char* name) const { return _path + "/" + name; }

private:
    std::string _path;
};

// What gameplay does during a frame: read and rewrite a setting that already exists.
void BM_SettingsReadAndWriteExistingKey(benchmark::State& state) {
    engine::SettingsStore settings;
    // Creates the key ahead of the loop, so that the loop only overwrites it.
    settings.SetInt("CurrentLevelIndex", 0);
    int value = 0;
    bench::AllocationReport allocations(state);
    for (auto _ : state) {
        settings.SetInt("CurrentLevelIndex", ++value);
        benchmark::DoNotOptimize(settings.GetInt("CurrentLevelIndex"));
    }
}
BENCHMARK(BM_SettingsReadAndWriteExistingKey);

// Money ticking up during a run: changes inside the write interval are only gathered.
void BM_SaveStoreChangeInsideTheWriteInterval(benchmark::State& state) {
    const ScratchDirectory dir;
    engine::SaveStore saves(dir.File("save.json"));
    // The interval is meant to outlast the loop. The "waiting" counter below checks this: it is 1
    // if changes were still unsaved at the end and 0 if not.
    saves.SetWriteInterval(3600.0f);
    saves.SetInt("Dollar", 0);
    saves.SetIntList("soldier_count_key_v_1.0", {0, 1, 2, 3});
    std::vector<int> slots{0, 1, 2, 3};
    int value = 0;
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            saves.SetInt("Dollar", ++value);
            // Keeps the last slot between 0 and 7 while changing it on every pass: a value of 9
            // stores 1.
            slots[3] = value % 8;
            saves.SetIntList("soldier_count_key_v_1.0", slots);
            saves.Update();
        }
    }
    state.counters["waiting"] = saves.HasUnsavedChanges() ? 1.0 : 0.0;
}
BENCHMARK(BM_SaveStoreChangeInsideTheWriteInterval);

// One durable save of a settings store of the game's size: temporary file, flush, rename, flush.
void BM_SettingsDurableSave(benchmark::State& state) {
    const ScratchDirectory dir;
    engine::SettingsStore settings(dir.File("settings.json"));
    const char* keys[] = {"CurrentLevelIndex",
                          "DisplayingLevel",
                          "soldier_level_key_v_1.0",
                          "unreachable_model_key_v_1.0",
                          "add_soldier_count_key_v_1.0",
                          "SoundsEnabled",
                          "HapticsEnabled",
                          "Rate",
                          "Range",
                          "Income"};
    int value = 0;
    bench::AllocationReport allocations(state);
    for (auto _ : state) {
        // A new number each time makes the contents to be saved differ from those of the previous
        // iteration.
        ++value;
        for (const char* key : keys) {
            settings.SetInt(key, value);
        }
        benchmark::DoNotOptimize(settings.Save());
    }
}
BENCHMARK(BM_SettingsDurableSave)->Unit(benchmark::kMicrosecond);

// The remote switch is read afresh at every use, possibly every frame.
void BM_RemoteSwitchReadAfresh(benchmark::State& state) {
    const ScratchDirectory dir;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the next line opens the same file for reading.
    std::ofstream(dir.File("remote_config.json")) << R"({"remote_is_active": true, "level_orders": "{}"})";
    engine::DesktopRemoteConfig remote(dir.File("remote_config.json"), "", {});
    bench::AllocationReport allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(remote.GetBool("remote_is_active", false));
    }
}
BENCHMARK(BM_RemoteSwitchReadAfresh);

// A full console keeps taking lines without allocating.
void BM_LogConsoleLineWhenFull(benchmark::State& state) {
    engine::LogConsole console(300);
    // Twice the 300 given to the constructor, so the console is well past full when the
    // measurement starts.
    for (int i = 0; i < 600; ++i) {
        console.Add(engine::LogLevel::Warning, "engine.Bench",
                    "a line long enough to need the heap to hold it");
    }
    bench::AllocationReport allocations(state);
    for (auto _ : state) {
        console.Add(engine::LogLevel::Info, "engine.Bench", "a line long enough to need the heap to hold it");
    }
}
BENCHMARK(BM_LogConsoleLineWhenFull);

} // namespace

BENCHMARK_MAIN();
