// Real game frames: every stage of bench/frames played frame by frame in the headless game, then
// replayed into new games with the same input at the same frames and nothing between them (a
// player's looks at the scene stay out). Every frame's cost is taken as its least CPU time over the
// replays, so that the interrupts and the waits for a processor that a shared machine adds do not
// count. Budgets, on those least times: at least 3,000 game seconds per second of the stage's summed
// frames (10,000 for the idle map), with the wall figure beside it; the worst frame of play at most
// 0.1 ms; the steady frames' p99 at most 0.05 ms; no frame of play that first shows a picture (makes a
// texture); a restaurant's stage won. The frames that build a scene or a popup are reported apart. The
// worst frame over the mean frame of play is printed beside them, without a verdict: the mean is
// about as long as a read of the CPU clock, so the ratio says more of the clock than of the frame.
//
//   bench_frame_bench [--log] [benchmark options]
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no
//       bench_frame_bench --count=STAGE[:FRAME,FRAME...]   (one command line)
//
// --log echoes the game's log to standard error. --count plays one stage and replays it once under
// callgrind, collecting only inside frames: each listed frame (its index, as the timed run's
// worst_frame counts) in a dump of its own, or else every frame of play in one dump, whose total over
// the frame count it prints is the mean frame's instructions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define FRAME_BENCH_CALLGRIND 1
#endif

#include "bench/BenchLog.h"
#include "bench/frames/Figures.h"
#include "bench/frames/FrameRun.h"
#include "game/app/GameState.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kReplays = 15;

using framebench::FrameKind;
using framebench::FrameRun;
using framebench::FrameTimes;
using framebench::kMaxSteadyP99Ms;
using framebench::kMaxWorstMs;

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

using framebench::StageFigures;
std::vector<StageFigures> summaries;

headless::Options benchOptions(const testsupport::TempDir& dir) {
    headless::Options options;
    options.dataDir = dir.path();
    options.now = 1767225600;  // 2026-01-01 00:00:00 UTC: the same day on every run
    options.online = false;    // no web poster on the title
    return options;
}

// The stage as it plays, its input kept.
struct Played {
    std::vector<framebench::FrameInput> inputs;
    std::vector<FrameKind> kinds;
    double p99 = 0;
    bool won = false;
};
Played play(const framebench::FrameStage* stage) {
    Played p;
    testsupport::TempDir dir;
    headless::HeadlessGame game(benchOptions(dir));
    game.launch();
    stage->enter(game);
    FrameRun run(game);
    stage->play(run);
    p.inputs = run.inputs();
    p.kinds = run.times().kinds;
    p.p99 = percentileMs(ofKind(run.times().wall, p.kinds, FrameKind::Steady), 0.99);
    p.won = !stage->restaurant || isLevelDone;
    return p;
}

void playStage(benchmark::State& state, const framebench::FrameStage* stage) {
    for (auto _ : state) {
        StageFigures s;
        s.name = stage->name;
        s.minSpeed = stage->minSpeed;
        Played played = play(stage);
        const std::vector<framebench::FrameInput>& inputs = played.inputs;
        const std::vector<FrameKind>& kinds = played.kinds;
        s.playedP99 = played.p99;
        s.won = played.won;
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
        int64_t playNs = 0;
        for (int64_t ns : steady)
            playNs += ns;
        for (int64_t ns : firstShow)
            playNs += ns;
        const size_t playFrames = steady.size() + firstShow.size();
        s.meanLeast = playFrames ? static_cast<double>(playNs) * 1e-6 / static_cast<double>(playFrames) : 0;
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
        state.counters["worst_to_mean"] = s.worstToMean();
        state.counters["p99_least_cpu_ms"] = s.p99Least;
        state.counters["first_show_frames"] = static_cast<double>(s.firstShowFrames);
        state.counters["worst_frame"] = static_cast<double>(s.worstFrame);
        state.counters["worst_frame_taps"] = static_cast<double>(s.worstTaps);
        state.counters["won"] = s.won && s.same;
    }
}

// --count: the stage played, then replayed once with callgrind collecting inside the frames asked
// for (none listed: every frame of play, in one dump).
int countStage(const std::string& what) {
#ifndef FRAME_BENCH_CALLGRIND
    (void)what;
    std::fprintf(stderr, "frame bench: built without valgrind/callgrind.h, --count cannot count\n");
    return 1;
#else
    const std::string name = what.substr(0, what.find(':'));
    std::vector<size_t> listed;
    if (what.find(':') != std::string::npos)
        for (const char* at = what.c_str() + what.find(':') + 1; *at;) {
            char* end = nullptr;
            listed.push_back(std::strtoul(at, &end, 10));
            at = *end ? end + 1 : end;
        }
    const framebench::FrameStage* stage = nullptr;
    for (const framebench::FrameStage* s : framebench::stages())
        if (s->name == name) stage = s;
    if (!stage) {
        std::fprintf(stderr, "frame bench: no stage %s\n", name.c_str());
        return 1;
    }
    if (!RUNNING_ON_VALGRIND)
        std::fprintf(stderr,
                     "frame bench: --count counts only under valgrind --tool=callgrind --instr-atstart=no "
                     "--collect-atstart=no\n");
    const Played played = play(stage);
    std::vector<bool> counted(played.inputs.size(), listed.empty());
    if (listed.empty()) {
        for (size_t f = 0; f < counted.size(); ++f)
            counted[f] = played.kinds[f] != FrameKind::Building;
    } else {
        for (size_t f : listed)
            if (f < counted.size()) counted[f] = true;
    }
    size_t frames = 0;
    {
        testsupport::TempDir dir;
        headless::HeadlessGame game(benchOptions(dir));
        game.launch();
        stage->enter(game);
        FrameRun run(game);
        CALLGRIND_START_INSTRUMENTATION;
        run.aroundFrames([&](size_t f, bool begins) {
            if (f >= counted.size() || !counted[f]) return;
            CALLGRIND_TOGGLE_COLLECT;
            if (begins || listed.empty()) return;
            const std::string dump = name + " frame " + std::to_string(f);
            CALLGRIND_DUMP_STATS_AT(dump.c_str());
        });
        for (const framebench::FrameInput& input : played.inputs)
            run.replay(input);
        run.aroundFrames({});
        if (listed.empty()) {
            const std::string dump = name + " frames of play";
            CALLGRIND_DUMP_STATS_AT(dump.c_str());
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        for (bool c : counted)
            frames += c;
        if (run.times().kinds != played.kinds) std::fprintf(stderr, "frame bench: the replay differs\n");
    }
    std::printf("%s: %zu frames counted%s\n", name.c_str(), frames,
                listed.empty() ? " (every frame of play, in one dump: its total over this is the mean frame)"
                               : ", each in its own dump");
    return 0;
#endif
}

const char* verdict(bool ok) {
    return ok ? "ok  " : "OVER";
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--count=", 8) == 0) {
            const std::string what = argv[i] + 8;
            benchlog::takeLogFlag(argc, argv);
            return countStage(what);
        }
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
        "stage                  speed: least CPU (budget)      wall   worst frame      worst / mean     "
        "steady: n / p99     first shows: n / max   building: n / max   wall p99: replayed / played   end\n");
    bool allOk = true;
    for (const StageFigures& s : summaries) {
        const bool ok = s.meetsBudgets();
        allOk = allOk && ok;
        std::printf(
            "%-22s %8.0fx (%5.0fx) %s %8.0fx   %.3f ms %s %6.1fx      %6zu / %.4f ms %s %3zu / %.3f ms     "
            "%3zu / %.3f ms    %.4f / %.4f ms   %s\n",
            s.name.c_str(), s.leastCpuSpeed, s.minSpeed, verdict(s.fast()), s.speed, s.worstLeast,
            verdict(s.worstLeast <= kMaxWorstMs), s.worstToMean(), s.steadyFrames, s.p99Least,
            verdict(s.p99Least <= kMaxSteadyP99Ms), s.firstShowFrames, s.firstShowMax, s.buildFrames,
            s.buildMax, s.replayedP99, s.playedP99,
            !s.won    ? "LOST"
            : !s.same ? "REPLAY DIFFERS"
                      : "ok");
    }
    std::printf(
        "budgets, on least CPU: at least %.0fx real time (the idle map more, as above); worst frame of play "
        "at most %.1f ms; steady p99 at most %.2f ms; no frame of play first shows a picture; a restaurant's "
        "stage won (worst / mean has no budget)%s\n",
        framebench::kMinGameSpeed, kMaxWorstMs, kMaxSteadyP99Ms, allOk ? "" : " (not all met)");
    return 0;
}
