// Saved settings: 1,000 single-key writes on a fresh store must stay within 50 ms in all; a first
// launch writes its 623 defaults in one transaction; a write of the value already held commits
// nothing; no single write stalls for a checkpoint (the store checkpoints at quiet moments); a read
// of a key is served from the map (1 µs).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SavedSettings.h"
#include "game/app/FirstRunDefaults.h"
#include "tests/support/TempDir.h"

namespace {

std::vector<std::string> numberedKeys(const char* prefix, int count) {
    std::vector<std::string> keys;
    for (int i = 1; i <= count; ++i)
        keys.push_back(prefix + std::to_string(i));
    return keys;
}

void BM_ThousandWritesOnAFreshStore(benchmark::State& state) {
    const auto keys = numberedKeys("LevelValue", 1000);
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<testsupport::TempDir>();
        auto settings = std::make_unique<engine::SavedSettings>(dir->path());
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i)
            settings->setIntegerForKey(keys[i], i);
        state.PauseTiming();
        settings.reset();
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 50;
    state.counters["per_write_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThousandWritesOnAFreshStore)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

void BM_FirstRunDefaults(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<testsupport::TempDir>();
        auto settings = std::make_unique<engine::SavedSettings>(dir->path());
        state.ResumeTiming();
        WriteFirstRunDefaults(*settings);
        state.PauseTiming();
        settings.reset();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRunDefaults)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

void BM_UnchangedWrite(benchmark::State& state) {
    testsupport::TempDir dir;
    engine::SavedSettings settings(dir.path());
    settings.setIntegerForKey("TotalCoin", 120);
    for (auto _ : state)
        settings.setIntegerForKey("TotalCoin", 120);
}
BENCHMARK(BM_UnchangedWrite);

// 3,000 changed writes, as a long session makes them: the slowest one, with a quiet moment every
// 300 writes as the Director gives one every 300 frames.
void BM_SlowestOfManyWrites(benchmark::State& state) {
    double slowest = 0;
    for (auto _ : state) {
        testsupport::TempDir dir;
        engine::SavedSettings settings(dir.path());
        for (int i = 0; i < 3000; ++i) {
            const auto start = std::chrono::steady_clock::now();
            settings.setIntegerForKey("Counter", i);
            slowest = std::max(
                slowest,
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            if (i % 300 == 299) settings.quietMoment();
        }
    }
    state.counters["slowest_write_us"] = slowest;
}
BENCHMARK(BM_SlowestOfManyWrites)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The checkpoint of a quiet moment after 300 writes (a scene change affords it; the frames that write
// never pay it).
void BM_QuietMomentCheckpoint(benchmark::State& state) {
    testsupport::TempDir dir;
    engine::SavedSettings settings(dir.path());
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 300; ++i)
            settings.setIntegerForKey("Counter", ++value);
        state.ResumeTiming();
        settings.quietMoment();
    }
}
BENCHMARK(BM_QuietMomentCheckpoint)->Unit(benchmark::kMicrosecond)->Iterations(30)->UseRealTime();

void BM_CachedRead(benchmark::State& state) {
    testsupport::TempDir dir;
    engine::SavedSettings settings(dir.path());
    for (const auto& key : numberedKeys("LevelStarValue", 620))
        settings.setIntegerForKey(key, 3);
    settings.setIntegerForKey("TotalCoin", 120);
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.getIntegerForKey("TotalCoin"));
    state.counters["budget_ns"] = 1000;
}
BENCHMARK(BM_CachedRead);

}  // namespace

BENCHMARK_MAIN();
