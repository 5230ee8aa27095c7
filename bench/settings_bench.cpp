// Saved settings: a first launch writes some 620 defaults one commit each, so 1,000 single-key writes
// on a fresh store must stay within 50 ms in all; a read of a key is served from the map (1 µs).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SavedSettings.h"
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
