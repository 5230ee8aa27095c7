// Saved settings: 1,000 single-key writes on a fresh store must stay within 50 ms in all; a first
// launch writes its 623 defaults in one transaction; a write of the value already held commits
// nothing; the slowest of 3,000 writes is within 10x the slowest of 3,000 bare appends beside it,
// each timed in this thread's CPU time so that a preemption does not count (the wall figures beside
// them; the store checkpoints and empties its journal at quiet moments); a read of a key is served
// from the map (1 µs).
//
//   bench_settings_bench [--log] [benchmark options]
//
// --log echoes the game's log to standard error.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

#include "bench/BenchLog.h"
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

// One timed call: its wall time and this thread's CPU time, in microseconds. A thread that is
// preempted keeps its CPU time, so one scheduler's whim on a shared machine does not make a slowest
// write.
struct Took {
    double wall = 0, cpu = 0;
};

double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

template <class Call>
Took timed(const Call& call) {
    using Clock = std::chrono::steady_clock;
    const double cpuStart = threadCpuMicros();
    const auto start = Clock::now();
    call();
    const double wall = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    return {wall, threadCpuMicros() - cpuStart};
}

void keepSlowest(Took& slowest, const Took& took) {
    slowest.wall = std::max(slowest.wall, took.wall);
    slowest.cpu = std::max(slowest.cpu, took.cpu);
}

constexpr double kSlowestWriteBudget = 10;

// 3,000 changed writes, as a long session makes them, with a quiet moment every 300 writes as the
// Director gives one every 300 frames; beside them, interleaved, 3,000 bare appends of a group's size to
// a file in the same folder. A write must cost no more than an append: no write waits for the writer
// thread, a sync, a checkpoint or a truncate. Reported: the slowest of each and their ratio, in CPU
// time (budget 10) and in wall time beside it.
void BM_SlowestOfManyWrites(benchmark::State& state) {
    Took slowestWrite, slowestAppend;
    for (auto _ : state) {
        testsupport::TempDir dir;
        engine::SavedSettings settings(dir.path());
        const int bare =
            ::open(dir.file("bare-appends").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        const std::string group(43, 'g');
        bool appended = bare >= 0;
        for (int i = 0; i < 3000; ++i) {
            keepSlowest(slowestWrite, timed([&] { settings.setIntegerForKey("Counter", i); }));
            keepSlowest(slowestAppend, timed([&] {
                            appended = appended && ::write(bare, group.data(), group.size()) ==
                                                       static_cast<ssize_t>(group.size());
                        }));
            if (i % 300 == 299) settings.quietMoment();
        }
        if (bare >= 0) ::close(bare);
        if (!appended) {
            state.SkipWithError("bare append failed");
            return;
        }
    }
    const double ratio = slowestWrite.cpu / slowestAppend.cpu;
    state.counters["slowest_write_cpu_us"] = slowestWrite.cpu;
    state.counters["slowest_append_cpu_us"] = slowestAppend.cpu;
    state.counters["ratio_cpu"] = ratio;
    state.counters["slowest_write_us"] = slowestWrite.wall;
    state.counters["slowest_append_us"] = slowestAppend.wall;
    state.counters["ratio"] = slowestWrite.wall / slowestAppend.wall;
    state.counters["budget_ratio"] = kSlowestWriteBudget;
    state.counters["within_budget"] = ratio <= kSlowestWriteBudget ? 1 : 0;
    state.SetLabel(ratio <= kSlowestWriteBudget ? "CPU ratio within budget" : "CPU ratio OVER budget");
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

int main(int argc, char** argv) {
    return benchlog::runBenchmarks(argc, argv);
}
