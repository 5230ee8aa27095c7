// From launch to the first frame of the title scene: on an empty store (the first-run defaults
// are written) and on a store that has them.

#include <benchmark/benchmark.h>

#include "hosts/headless/HeadlessGame.h"
#include "tests/support/TempDir.h"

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

}  // namespace

BENCHMARK_MAIN();
