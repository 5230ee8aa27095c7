// From launch to the first frame of the title scene: on an empty store (the first-run defaults
// are written) and on a store that has them; in the process, and as a whole process of each host
// from exec (libraries loaded, the game launched, its first frame done, quit). Budgets, from exec:
// a first launch at most 50 ms, a later one at most 20 ms.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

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

// The command line of one launch to the first frame on the data folder.
std::vector<std::string> launchToFirstFrame(Host host, const testsupport::TempDir& scratch,
                                            const std::string& data) {
    if (host == Host::Desktop) return {BENCH_DESKTOP_BIN, "--offline", "--data", data, "--frames", "1"};
    const std::string script = scratch.file("first-frame.txt");
    std::ofstream(script) << "run 0.0167\n";  // one frame of 1/60 s
    return {BENCH_HEADLESS_BIN, "--offline", "--data", data, script};
}

void execLaunch(benchmark::State& state, Host host, bool first) {
    // No display here: the desktop draws through SDL's window-less driver, and sound goes nowhere.
    if (host == Host::Desktop && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testsupport::TempDir scratch;
    const std::string kept = scratch.file("kept");
    std::filesystem::create_directory(kept);
    if (!first && wholeProcess(launchToFirstFrame(host, scratch, kept)) < 0) {
        state.SkipWithError("the host did not run");
        return;
    }
    for (auto _ : state) {
        testsupport::TempDir fresh;
        const std::string data = first ? fresh.path() : kept;
        const double took = wholeProcess(launchToFirstFrame(host, scratch, data));
        if (took < 0) {
            state.SkipWithError("the host did not run");
            return;
        }
        state.SetIterationTime(took);
    }
}
BENCHMARK_CAPTURE(execLaunch, HeadlessFirst, Host::Headless, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(execLaunch, HeadlessLater, Host::Headless, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#ifdef BENCH_DESKTOP_BIN
BENCHMARK_CAPTURE(execLaunch, DesktopFirst, Host::Desktop, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(execLaunch, DesktopLater, Host::Desktop, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
