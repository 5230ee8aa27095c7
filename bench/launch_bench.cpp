// From launch to the first frame of the title scene: on an empty store (the first-run defaults
// are written) and on a store that has them; in the process, and as a whole process of each host
// from exec to the first frame (libraries loaded, the game launched, its first frame drawn: the host
// says so on a pipe the bench hands it, and the timing stops there; its quit is reported apart). A
// host's launch is measured beside its floor, a program that only loads and starts SDL2, SDL2_ttf
// and SQLite (bench/floor) and says so the same way, the two run in turn so that the machine's drift
// hits both; the figure is the median of the pairs' ratios. Budgets: a later launch at most 2x its
// floor, a first launch (the store's defaults written) at most 3x.
//
//   bench_launch_bench [--log] [benchmark options]
//
// --log echoes the game's log, and the launched processes' output, to standard error.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchLog.h"
#include "hosts/headless/FirstFrame.h"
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

bool echoLog = false;  // --log: the launched processes' output goes to standard error, not nowhere

// One whole-process launch: from the spawn to the host's word that its first frame is done, and on
// to its exit.
struct Launch {
    double toFirstFrame = -1;  // seconds; negative when it failed
    double quit = 0;           // seconds from the first frame to the exit
};

// A host started as a person's shell starts it, with a pipe at descriptor 3 named by the
// environment, on which the host writes "first frame" once that frame is drawn; the timing stops
// there, and the rest (the quit) is reported apart. Its output goes nowhere.
Launch wholeProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string mark = std::string(headless::kFirstFrameVariable) + "=3";
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, mark.c_str(), mark.size() - 1) != 0) env.push_back(*e);
    env.push_back(const_cast<char*>(mark.c_str()));
    env.push_back(nullptr);

    Launch launch;
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0) return launch;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // the host's copy at 3 is not closed on exec (the bench's own end, above 3, is)
    const int writeEnd = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
    ::close(ends[1]);
    if (writeEnd < 0) {
        ::close(ends[0]);
        return launch;
    }
    posix_spawn_file_actions_adddup2(&actions, writeEnd, 3);
    if (!echoLog) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0;
    ::close(writeEnd);
    std::string said;
    char buffer[64];
    for (ssize_t n = 0; spawned && said.find('\n') == std::string::npos;) {
        n = ::read(ends[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        said.append(buffer, static_cast<size_t>(n));
    }
    const auto firstFrame = std::chrono::steady_clock::now();
    ::close(ends[0]);
    int status = 0;
    const bool ended =
        spawned && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const auto exit = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (ended && said == "first frame\n") {
        launch.toFirstFrame = std::chrono::duration<double>(firstFrame - start).count();
        launch.quit = std::chrono::duration<double>(exit - firstFrame).count();
    }
    return launch;
}

enum class Host { Headless, Desktop };

// Launches of a host, each beside one of its floor.
constexpr int kPairs = 21;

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

// A row of the exec launches, for the closing table.
struct Row {
    std::string name;
    double hostMs = 0, floorMs = 0, ratio = 0, budget = 0, quitMs = 0, floorQuitMs = 0;
};
std::vector<Row> rows;

void execLaunch(benchmark::State& state, Host host, bool first) {
    // No display here: the desktop draws through SDL's window-less driver, and sound goes nowhere.
    if (host == Host::Desktop && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testsupport::TempDir scratch;
    const std::string kept = scratch.file("kept");
    const std::string keptFloor = scratch.file("kept-floor");
    std::filesystem::create_directory(kept);
    std::filesystem::create_directory(keptFloor);
    if ((!first && wholeProcess(launchToFirstFrame(host, scratch, kept)).toFirstFrame < 0) ||
        wholeProcess(floorLaunch(host, keptFloor)).toFirstFrame < 0) {
        state.SkipWithError("the host or its floor did not run to its first frame");
        return;
    }
    std::vector<double> hostMs, floorMs, ratios, quitMs, floorQuitMs;
    for (auto _ : state) {
        testsupport::TempDir fresh;
        const Launch took = wholeProcess(launchToFirstFrame(host, scratch, first ? fresh.path() : kept));
        // the floor opens a store that is there: what a first launch adds over it is the host's own
        const Launch floor = wholeProcess(floorLaunch(host, keptFloor));
        if (took.toFirstFrame < 0 || floor.toFirstFrame <= 0) {
            state.SkipWithError("the host or its floor did not run to its first frame");
            return;
        }
        state.SetIterationTime(took.toFirstFrame);
        hostMs.push_back(took.toFirstFrame * 1e3);
        floorMs.push_back(floor.toFirstFrame * 1e3);
        ratios.push_back(took.toFirstFrame / floor.toFirstFrame);
        quitMs.push_back(took.quit * 1e3);
        floorQuitMs.push_back(floor.quit * 1e3);
    }
    Row row;
    row.name = std::string(host == Host::Desktop ? "desktop" : "headless") +
               (first ? ", first launch" : ", later launch");
    row.budget = first ? kFirstLaunchBudget : kLaterLaunchBudget;
    row.ratio = median(ratios);
    row.hostMs = median(hostMs);
    row.floorMs = median(floorMs);
    row.quitMs = median(quitMs);
    row.floorQuitMs = median(floorQuitMs);
    rows.push_back(row);
    state.counters["host_ms"] = row.hostMs;
    state.counters["floor_ms"] = row.floorMs;
    state.counters["x_floor"] = row.ratio;
    state.counters["budget_x"] = row.budget;
    state.counters["within_budget"] = row.ratio <= row.budget ? 1 : 0;
    state.counters["quit_ms"] = row.quitMs;
    state.SetLabel(row.ratio <= row.budget ? "to the first frame: within budget"
                                           : "to the first frame: OVER budget");
}
BENCHMARK_CAPTURE(execLaunch, HeadlessFirst, Host::Headless, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPairs);
BENCHMARK_CAPTURE(execLaunch, HeadlessLater, Host::Headless, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPairs);
#ifdef BENCH_DESKTOP_BIN
BENCHMARK_CAPTURE(execLaunch, DesktopFirst, Host::Desktop, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPairs);
BENCHMARK_CAPTURE(execLaunch, DesktopLater, Host::Desktop, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPairs);
#endif

}  // namespace

int main(int argc, char** argv) {
    if (benchlog::runBenchmarks(argc, argv, &echoLog) != 0) return 1;

    std::printf(
        "\nwhole processes, exec to the first frame (the host's word that it is drawn; the quit is not "
        "counted), medians of %d pairs run in turn with the floor\n",
        kPairs);
    std::printf(
        "launch                   to the first frame      floor   x floor  budget       quit after it "
        "(floor's)\n");
    bool allOk = true;
    for (const Row& r : rows) {
        const bool ok = r.ratio <= r.budget;
        allOk = allOk && ok;
        std::printf("%-24s %15.1f ms %8.1f ms %8.2fx %6.0fx %s %12.1f ms (%.1f ms)\n", r.name.c_str(),
                    r.hostMs, r.floorMs, r.ratio, r.budget, ok ? "ok  " : "OVER", r.quitMs, r.floorQuitMs);
    }
    std::printf(
        "budgets: a first launch at most %.0fx its floor, a later one at most %.0fx, both to the first "
        "frame%s\n",
        kFirstLaunchBudget, kLaterLaunchBudget, allOk ? "" : " (not all met)");
    return 0;
}
