// Saved settings: 1,000 single-key writes on a fresh store must stay within 50 ms in all; a first
// launch writes its 623 defaults in one transaction; a write of the value already held commits
// nothing; the slowest of 3,000 writes is within 10x the slowest of 3,000 bare appends beside it (the
// store checkpoints and empties its journal at quiet moments); a read of a key is served from the map
// (1 µs).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// 3,000 changed writes, as a long session makes them, with a quiet moment every 300 writes as the
// Director gives one every 300 frames; beside them, interleaved, 3,000 bare appends of a group's size to
// a file in the same folder. A write must cost no more than an append: no write waits for the writer
// thread, a sync, a checkpoint or a truncate. Reported: the slowest of each and their ratio (budget 10).
void BM_SlowestOfManyWrites(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::time_point start) {
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    double slowestWrite = 0, slowestAppend = 0;
    for (auto _ : state) {
        testsupport::TempDir dir;
        engine::SavedSettings settings(dir.path());
        const int bare =
            ::open(dir.file("bare-appends").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        const std::string group(43, 'g');
        for (int i = 0; i < 3000; ++i) {
            auto start = Clock::now();
            settings.setIntegerForKey("Counter", i);
            slowestWrite = std::max(slowestWrite, micros(start));
            start = Clock::now();
            if (::write(bare, group.data(), group.size()) != static_cast<ssize_t>(group.size()))
                state.SkipWithError("bare append failed");
            slowestAppend = std::max(slowestAppend, micros(start));
            if (i % 300 == 299) settings.quietMoment();
        }
        ::close(bare);
    }
    state.counters["slowest_write_us"] = slowestWrite;
    state.counters["slowest_append_us"] = slowestAppend;
    state.counters["ratio"] = slowestWrite / slowestAppend;
    state.counters["budget_ratio"] = 10;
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
