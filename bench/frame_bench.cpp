// Real game frames: every stage of bench/frames played frame by frame in the headless game, then
// replayed into new games with the same input at the same frames and nothing between them (a
// player's looks at the scene stay out). Every frame's cost is taken as its least CPU time over the
// replays, so that the interrupts and the waits for a processor that a shared machine adds do not
// count. Budgets, on those least times: at least 3,000 game seconds per second of the stage's summed
// frames (10,000 for the idle map), with the wall figure beside it; the worst frame of play at most
// 0.1 ms; the steady frames' p99 at most 0.05 ms; no frame of play that first shows a picture (makes
// a texture); a restaurant's stage won. The frames that build a scene or a popup are reported apart.
//
//   bench_frame_bench [--log] [benchmark options]
//
// --log echoes the game's log to standard error.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchLog.h"
#include "bench/frames/FrameRun.h"
#include "game/app/GameState.h"
#include "tests/support/TempDir.h"

namespace {

constexpr double kMaxWorstMs = 0.1;
constexpr double kMaxSteadyP99Ms = 0.05;
constexpr int kReplays = 15;

using framebench::FrameKind;
using framebench::FrameRun;
using framebench::FrameTimes;

double percentileMs(std::vector<int64_t> ns, double p) {
    if (ns.empty()) return 0;
    std::sort(ns.begin(), ns.end());
    const size_t at = std::min(ns.size() - 1, static_cast<size_t>(p * static_cast<double>(ns.size())));
    return static_cast<double>(ns[at]) * 1e-6;
}

double maxMs(const std::vector<int64_t>& ns) {
    return ns.empty() ? 0 : static_cast<double>(*std::max_element(ns.begin(), ns.end())) * 1e-6;
}

// The frames of one kind.
std::vector<int64_t> ofKind(const std::vector<int64_t>& ns, const std::vector<FrameKind>& kinds,
                            FrameKind kind) {
    std::vector<int64_t> out;
    for (size_t i = 0; i < ns.size(); ++i)
        if (kinds[i] == kind) out.push_back(ns[i]);
    return out;
}

struct Summary {
    std::string name;
    double speed = 0, leastCpuSpeed = 0, minSpeed = 0, worstLeast = 0, p99Least = 0, replayedP99 = 0,
           playedP99 = 0, buildMax = 0, firstShowMax = 0;
    size_t steadyFrames = 0, buildFrames = 0, firstShowFrames = 0;
    size_t worstFrame = 0, worstTaps = 0;  // where the worst frame of play stands, and its taps
    bool won = true, same = true;
};
std::vector<Summary> summaries;

headless::Options benchOptions(const testsupport::TempDir& dir) {
    headless::Options options;
    options.dataDir = dir.path();
    options.now = 1767225600;  // 2026-01-01 00:00:00 UTC: the same day on every run
    options.online = false;    // no web poster on the title
    return options;
}

void playStage(benchmark::State& state, const framebench::FrameStage* stage) {
    for (auto _ : state) {
        Summary s;
        s.name = stage->name;
        s.minSpeed = stage->minSpeed;
        // the stage as it plays, its input kept
        std::vector<framebench::FrameInput> inputs;
        std::vector<FrameKind> kinds;
        {
            testsupport::TempDir dir;
            headless::HeadlessGame game(benchOptions(dir));
            game.launch();
            stage->enter(game);
            FrameRun run(game);
            stage->play(run);
            inputs = run.inputs();
            kinds = run.times().kinds;
            s.playedP99 = percentileMs(ofKind(run.times().wall, kinds, FrameKind::Steady), 0.99);
            s.won = !stage->restaurant || isLevelDone;
        }
        // the same frames again, nothing between them
        std::vector<int64_t> least(inputs.size(), INT64_MAX);
        double gameSeconds = 0, wallSeconds = 0;
        std::vector<int64_t> replayedWall;
        for (int replay = 0; replay < kReplays; ++replay) {
            testsupport::TempDir dir;
            headless::HeadlessGame game(benchOptions(dir));
            game.launch();
            stage->enter(game);
            FrameRun run(game);
            for (const framebench::FrameInput& input : inputs)
                run.replay(input);
            const FrameTimes& t = run.times();
            for (size_t f = 0; f < inputs.size(); ++f)
                least[f] = std::min(least[f], t.cpu[f]);
            s.same = s.same && t.kinds == kinds && (!stage->restaurant || isLevelDone);
            const std::vector<int64_t> wall = ofKind(t.wall, t.kinds, FrameKind::Steady);
            replayedWall.insert(replayedWall.end(), wall.begin(), wall.end());
            gameSeconds += t.gameSeconds;
            wallSeconds += t.wallSeconds;
        }
        const std::vector<int64_t> steady = ofKind(least, kinds, FrameKind::Steady);
        const std::vector<int64_t> firstShow = ofKind(least, kinds, FrameKind::FirstShow);
        const std::vector<int64_t> building = ofKind(least, kinds, FrameKind::Building);
        for (size_t f = 0; f < least.size(); ++f)
            if (kinds[f] != FrameKind::Building && least[f] > least[s.worstFrame]) s.worstFrame = f;
        if (!least.empty()) s.worstTaps = inputs[s.worstFrame].taps.size();
        s.speed = gameSeconds / wallSeconds;
        int64_t leastNs = 0;
        for (int64_t ns : least)
            leastNs += ns;
        s.leastCpuSpeed = leastNs > 0 ? gameSeconds / kReplays / (static_cast<double>(leastNs) * 1e-9) : 0;
        s.worstLeast = std::max(maxMs(steady), maxMs(firstShow));
        s.p99Least = percentileMs(steady, 0.99);
        s.replayedP99 = percentileMs(replayedWall, 0.99);
        s.firstShowMax = maxMs(firstShow);
        s.buildMax = maxMs(building);
        s.steadyFrames = steady.size();
        s.firstShowFrames = firstShow.size();
        s.buildFrames = building.size();
        summaries.push_back(s);
        state.SetIterationTime(wallSeconds / kReplays);
        state.counters["game_x"] = s.speed;
        state.counters["game_x_least_cpu"] = s.leastCpuSpeed;
        state.counters["budget_x"] = s.minSpeed;
        state.counters["worst_least_cpu_ms"] = s.worstLeast;
        state.counters["p99_least_cpu_ms"] = s.p99Least;
        state.counters["first_show_frames"] = static_cast<double>(s.firstShowFrames);
        state.counters["worst_frame"] = static_cast<double>(s.worstFrame);
        state.counters["worst_frame_taps"] = static_cast<double>(s.worstTaps);
        state.counters["won"] = s.won && s.same;
    }
}

const char* verdict(bool ok) {
    return ok ? "ok  " : "OVER";
}

}  // namespace

int main(int argc, char** argv) {
    for (const framebench::FrameStage* stage : framebench::stages())
        benchmark::RegisterBenchmark(stage->name.c_str(), playStage, stage)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    if (benchlog::runBenchmarks(argc, argv) != 0) return 1;

    std::printf(
        "\n%d replays a stage; frame times are each frame's least CPU time over them; speed in game seconds "
        "per second of the stage's summed least CPU (budget), the wall figure beside it; the CPU clock's own "
        "cost, %.2f us a frame, taken off\n",
        kReplays, static_cast<double>(framebench::clockCostNanoseconds()) * 1e-3);
    std::printf(
        "stage                  speed: least CPU (budget)      wall   worst frame      steady: n / p99     "
        "first shows: n / max   building: n / max   wall p99: replayed / played   end\n");
    bool allOk = true;
    for (const Summary& s : summaries) {
        const bool fast = s.leastCpuSpeed >= s.minSpeed;
        const bool ok = fast && s.worstLeast <= kMaxWorstMs && s.p99Least <= kMaxSteadyP99Ms &&
                        s.firstShowFrames == 0 && s.won && s.same;
        allOk = allOk && ok;
        std::printf(
            "%-22s %8.0fx (%5.0fx) %s %8.0fx   %.3f ms %s %6zu / %.4f ms %s %3zu / %.3f ms     %3zu / %.3f "
            "ms    "
            "%.4f / %.4f ms   %s\n",
            s.name.c_str(), s.leastCpuSpeed, s.minSpeed, verdict(fast), s.speed, s.worstLeast,
            verdict(s.worstLeast <= kMaxWorstMs), s.steadyFrames, s.p99Least,
            verdict(s.p99Least <= kMaxSteadyP99Ms), s.firstShowFrames, s.firstShowMax, s.buildFrames,
            s.buildMax, s.replayedP99, s.playedP99,
            !s.won    ? "LOST"
            : !s.same ? "REPLAY DIFFERS"
                      : "ok");
    }
    std::printf(
        "budgets, on least CPU: at least %.0fx real time (the idle map more, as above); worst frame of play "
        "at "
        "most %.1f ms; steady p99 at most %.2f ms; no frame of play first shows a picture; a restaurant's "
        "stage "
        "won%s\n",
        framebench::kMinGameSpeed, kMaxWorstMs, kMaxSteadyP99Ms, allOk ? "" : " (not all met)");
    return 0;
}
