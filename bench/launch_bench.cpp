// From launch to the first frame of the title scene: on an empty store (the first-run defaults
// are written) and on a store that has them; in the process, and as a whole process of each host
// from exec (libraries loaded, the game launched, its first frame done, quit). A host's launch is
// measured beside its floor, a program that only loads and starts SDL2, SDL2_ttf and SQLite
// (bench/floor), the two run in turn so that the machine's drift hits both; the figure is the
// median of the pairs' ratios. Budgets: a later launch at most 2x its floor, a first launch (the
// store's defaults written) at most 3x.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessGame.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

void BM_FirstLaunch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            testsupport::TempDir dir;
            headless::Options o;
            o.dataDir = dir.path();
            headless::HeadlessGame game(o);
            state.ResumeTiming();
            game.launch();
            game.step();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLaunch)->Unit(benchmark::kMillisecond);

void BM_LaterLaunch(benchmark::State& state) {
    testsupport::TempDir dir;
    {
        headless::Options o;
        o.dataDir = dir.path();
        headless::HeadlessGame game(o);
        game.launch();
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            headless::Options o;
            o.dataDir = dir.path();
            headless::HeadlessGame game(o);
            state.ResumeTiming();
            game.launch();
            game.step();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaterLaunch)->Unit(benchmark::kMillisecond);

// A host started as a person's shell starts it, run to its first title frame and quit; its output
// goes nowhere. Returns the wall seconds from spawn to exit, or a negative number when it failed.
double wholeProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&quiet);
    return ran ? took : -1;
}

enum class Host { Headless, Desktop };

// A launch's budget as a multiple of its floor.
constexpr double kFirstLaunchBudget = 3;
constexpr double kLaterLaunchBudget = 2;

// The command line of one launch to the first frame on the data folder.
std::vector<std::string> launchToFirstFrame(Host host, const testsupport::TempDir& scratch,
                                            const std::string& data) {
    if (host == Host::Desktop) return {BENCH_DESKTOP_BIN, "--offline", "--data", data, "--frames", "1"};
    const std::string script = scratch.file("first-frame.txt");
    std::ofstream(script) << "run 0.0167\n";  // one frame of 1/60 s
    return {BENCH_HEADLESS_BIN, "--offline", "--data", data, script};
}

// The floor beside a host's launch: the same libraries started on a store that is there, with a
// window where the host opens one.
std::vector<std::string> floorLaunch(Host host, const std::string& data) {
    if (host == Host::Desktop) return {BENCH_FLOOR_BIN, "--window", data};
    return {BENCH_FLOOR_BIN, data};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void execLaunch(benchmark::State& state, Host host, bool first) {
    // No display here: the desktop draws through SDL's window-less driver, and sound goes nowhere.
    if (host == Host::Desktop && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testsupport::TempDir scratch;
    const std::string kept = scratch.file("kept");
    const std::string keptFloor = scratch.file("kept-floor");
    std::filesystem::create_directory(kept);
    std::filesystem::create_directory(keptFloor);
    if ((!first && wholeProcess(launchToFirstFrame(host, scratch, kept)) < 0) ||
        wholeProcess(floorLaunch(host, keptFloor)) < 0) {
        state.SkipWithError("the host or its floor did not run");
        return;
    }
    std::vector<double> hostMs, floorMs, ratios;
    for (auto _ : state) {
        testsupport::TempDir fresh;
        const double took = wholeProcess(launchToFirstFrame(host, scratch, first ? fresh.path() : kept));
        // the floor opens a store that is there: what a first launch adds over it is the host's own
        const double floor = wholeProcess(floorLaunch(host, keptFloor));
        if (took < 0 || floor <= 0) {
            state.SkipWithError("the host or its floor did not run");
            return;
        }
        state.SetIterationTime(took);
        hostMs.push_back(took * 1e3);
        floorMs.push_back(floor * 1e3);
        ratios.push_back(took / floor);
    }
    const double budget = first ? kFirstLaunchBudget : kLaterLaunchBudget;
    const double ratio = median(ratios);
    state.counters["host_ms"] = median(hostMs);
    state.counters["floor_ms"] = median(floorMs);
    state.counters["x_floor"] = ratio;
    state.counters["budget_x"] = budget;
    state.counters["within_budget"] = ratio <= budget ? 1 : 0;
    state.SetLabel(ratio <= budget ? "within budget" : "OVER budget");
}
BENCHMARK_CAPTURE(execLaunch, HeadlessFirst, Host::Headless, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK_CAPTURE(execLaunch, HeadlessLater, Host::Headless, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
#ifdef BENCH_DESKTOP_BIN
BENCHMARK_CAPTURE(execLaunch, DesktopFirst, Host::Desktop, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK_CAPTURE(execLaunch, DesktopLater, Host::Desktop, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
#endif

}  // namespace

BENCHMARK_MAIN();
