// Real game frames: every stage of bench/frames played frame by frame in the headless game. Budgets:
// at least 1,000 game seconds per wall second, and the steady frames' update at most 0.1 ms at the
// 99th percentile; the frames that build a scene or a popup are reported apart.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/frames/FrameRun.h"
#include "engine/base/Log.h"
#include "tests/support/TempDir.h"

namespace {

constexpr double kMinGameSpeed = 1000;
constexpr double kMaxSteadyP99Ms = 0.1;

double percentileMs(std::vector<int64_t> ns, double p) {
    if (ns.empty()) return 0;
    std::sort(ns.begin(), ns.end());
    const size_t at = std::min(ns.size() - 1, static_cast<size_t>(p * static_cast<double>(ns.size())));
    return static_cast<double>(ns[at]) * 1e-6;
}

double maxMs(const std::vector<int64_t>& ns) {
    return ns.empty() ? 0 : static_cast<double>(*std::max_element(ns.begin(), ns.end())) * 1e-6;
}

struct Summary {
    std::string name;
    double speed, steadyP99, steadyMax, allP99, buildMedian, buildMax;
    size_t steadyFrames, buildFrames;
};
// Each stage's runs (one per repetition), in the order the stages ran.
std::vector<std::string> order;
std::map<std::string, std::vector<Summary>> runs;

// The median of one figure over a stage's runs: what the closing table quotes on a noisy machine.
double median(const std::vector<Summary>& all, double Summary::*figure) {
    std::vector<double> v;
    for (const Summary& s : all)
        v.push_back(s.*figure);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void playStage(benchmark::State& state, const framebench::FrameStage* stage) {
    engine::Log::setEchoToStderr(false);
    for (auto _ : state) {
        testsupport::TempDir dir;
        headless::Options options;
        options.dataDir = dir.path();
        options.now = 1767225600;  // 2026-01-01 00:00:00 UTC: the same day on every run
        options.online = false;    // no web poster on the title
        headless::HeadlessGame game(options);
        game.launch();
        stage->enter(game);
        framebench::FrameRun run(game);
        stage->play(run);

        const framebench::FrameTimes& t = run.times();
        std::vector<int64_t> all = t.steady;
        all.insert(all.end(), t.building.begin(), t.building.end());
        Summary s{stage->name,
                  t.gameSeconds / t.wallSeconds,
                  percentileMs(t.steady, 0.99),
                  maxMs(t.steady),
                  percentileMs(all, 0.99),
                  percentileMs(t.building, 0.5),
                  maxMs(t.building),
                  t.steady.size(),
                  t.building.size()};
        if (!runs.count(s.name)) order.push_back(s.name);
        runs[s.name].push_back(s);
        state.SetIterationTime(t.wallSeconds);
        state.counters["game_x"] = s.speed;
        state.counters["p99_ms"] = s.steadyP99;
        state.counters["max_ms"] = s.steadyMax;
        state.counters["build_max_ms"] = s.buildMax;
    }
    engine::Log::setEchoToStderr(true);
}

}  // namespace

int main(int argc, char** argv) {
    for (const framebench::FrameStage* stage : framebench::stages())
        benchmark::RegisterBenchmark(stage->name.c_str(), playStage, stage)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nmedians of %s run(s) a stage\n",
                runs.empty() ? "no" : std::to_string(runs.begin()->second.size()).c_str());
    std::printf(
        "stage                    game s/wall s   steady frames: p99 / max     all p99    "
        "building frames: n / median / max\n");
    for (const std::string& name : order) {
        const std::vector<Summary>& all = runs[name];
        const double speed = median(all, &Summary::speed), p99 = median(all, &Summary::steadyP99);
        std::printf("%-24s %8.0fx %s   %6zu: %.4f / %.3f ms %s   %.4f ms   %3zu / %.3f / %.3f ms\n",
                    name.c_str(), speed, speed >= kMinGameSpeed ? "ok  " : "SLOW", all.front().steadyFrames,
                    p99, median(all, &Summary::steadyMax), p99 <= kMaxSteadyP99Ms ? "ok  " : "SLOW",
                    median(all, &Summary::allP99), all.front().buildFrames,
                    median(all, &Summary::buildMedian), median(all, &Summary::buildMax));
    }
    std::printf("budgets: at least %.0fx real time; steady frames' p99 at most %.1f ms\n", kMinGameSpeed,
                kMaxSteadyP99Ms);
    return 0;
}
