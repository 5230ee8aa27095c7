#pragma once
// Benches print their results, not the game's log: its lines stay in the log's ring buffer unless
// the bench is run with --log, which echoes them to standard error as well.

#include <benchmark/benchmark.h>

#include <cstring>

#include "engine/base/Log.h"

namespace benchlog {

// Takes --log out of the arguments (before the benchmark library reads them) and sets the log's
// echo by it. Returns whether it was given.
inline bool takeLogFlag(int& argc, char** argv) {
    bool echo = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--log") == 0)
            echo = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    engine::Log::setEchoToStderr(echo);
    return echo;
}

// A bench's main: --log taken (whether it was given goes to `echo`, before any benchmark runs),
// then the registered benchmarks run. 0, or 1 for an argument neither knows.
inline int runBenchmarks(int& argc, char** argv, bool* echo = nullptr) {
    const bool given = takeLogFlag(argc, argv);
    if (echo) *echo = given;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchlog
