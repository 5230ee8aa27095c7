// One whole Burger stage (level 25 stage 3: 35 customers and 12 more, 120 s) played by the quick
// player in the headless host. The game's own update (actions, schedules, touch dispatch) is
// timed frame by frame; the player's looks at the scene dump are timed apart. The game's log lines
// go to the log as always, but not echoed to standard error: a terminal's write is not the game's.
// Each frame is also timed in this thread's CPU time, which a machine shared with other work
// does not inflate (a frame preempted halfway counts only what it ran).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/popups/AlertKind.h"
#include "game/popups/OpenPopup.h"
#include "game/restaurants/burger/Burger.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/game/restaurants/player/BurgerPlayer.h"
#include "tests/support/Probe.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_BurgerStage25_3(benchmark::State& state) {
    double gameSeconds = 0, updateSeconds = 0, lookSeconds = 0, busiest = 0, busiestUntapped = 0;
    double busiestCpu = 0, busiestCpuUncommitted = 0;
    size_t busiestCpuTaps = 0;
    uint64_t busiestCpuCommits = 0;
    std::vector<double> frames, cpuFrames;
    engine::Log::setEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::TempDir dir;
        headless::Options o;
        o.dataDir = dir.path();
        o.online = false;
        headless::HeadlessGame game(o);
        game.launch();
        game.run(1);
        // the kitchen of a player who has come this far
        for (const char* key : {"Burger_NoOfPlate", "Burger_NoOfFrayer"})
            game.setInt(key, 4);
        for (const char* key :
             {"Burger_JuiceMachineValue", "Burger_BurgerNo", "Burger_TikkiValue", "Burger_TomatoValue",
              "Burger_LettuceValue", "Burger_CheeseValue", "Burger_NoOfGlassUpgade", "Burger_NoOfDecoration"})
            game.setInt(key, 3);
        game.setBool("isHintDone", true);
        game.setBool("isTomatoHintDone", true);
        indexScene = 1;
        MainLevelNumber = 1;
        LevelNumber = 25;
        SubLevelNumber = 3;
        Getno = 25;
        isOneTime = false;
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->replaceScene(scene);
        game.step();
        OpenPopup(scene, AlertKind::LevelStart);
        game.run(1);
        game.tapSprite("alert_start_button3.png");
        while (!isOneTime)
            game.step();
        state.ResumeTiming();

        player::BurgerPlayer player(game, false);
        const double start = game.elapsed();
        int frame = 0;
        while (!isLevelDone && !isLevelFail && game.elapsed() - start < 200) {
            std::vector<player::Box> taps;
            if (frame++ % 6 == 0) {
                const auto lookStart = Clock::now();
                player.decide();
                taps = player.planned();
                lookSeconds += Seconds(Clock::now() - lookStart);
            }
            const uint64_t commits0 = Settings().commitCount();
            const double cpu0 = ThreadCpuSeconds();
            const auto t0 = Clock::now();
            for (const player::Box& b : taps)
                game.tap(b.cx(), b.cy());
            game.step();
            const double dt = Seconds(Clock::now() - t0);
            const double cpu = ThreadCpuSeconds() - cpu0;
            const uint64_t commits = Settings().commitCount() - commits0;
            if (cpu > busiestCpu) {
                busiestCpu = cpu;
                busiestCpuTaps = taps.size();
                busiestCpuCommits = commits;
            }
            if (commits == 0) busiestCpuUncommitted = std::max(busiestCpuUncommitted, cpu);
            cpuFrames.push_back(cpu);
            updateSeconds += dt;
            busiest = std::max(busiest, dt);
            if (taps.empty()) busiestUntapped = std::max(busiestUntapped, dt);
            frames.push_back(dt);
        }
        gameSeconds += game.elapsed() - start;
        state.counters["won"] = isLevelDone ? 1 : 0;
    }
    engine::Log::setEchoToStderr(true);
    std::sort(frames.begin(), frames.end());
    std::sort(cpuFrames.begin(), cpuFrames.end());
    state.counters["game_s_per_update_s"] = gameSeconds / updateSeconds;
    state.counters["game_s_per_wall_s_with_player"] = gameSeconds / (updateSeconds + lookSeconds);
    state.counters["busiest_frame_us"] = busiest * 1e6;
    // a frame without taps: what the stage itself costs, without the touch dispatch
    state.counters["busiest_untapped_frame_us"] = busiestUntapped * 1e6;
    state.counters["p99_frame_us"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100] * 1e6;
    state.counters["busiest_frame_cpu_us"] = busiestCpu * 1e6;
    // what that frame did: the taps it took and the saved-settings transactions they made
    state.counters["busiest_frame_cpu_taps"] = static_cast<double>(busiestCpuTaps);
    state.counters["busiest_frame_cpu_commits"] = static_cast<double>(busiestCpuCommits);
    // the busiest frame that wrote nothing to the store
    state.counters["busiest_uncommitted_frame_cpu_us"] = busiestCpuUncommitted * 1e6;
    state.counters["p99_frame_cpu_us"] = cpuFrames.empty() ? 0 : cpuFrames[cpuFrames.size() * 99 / 100] * 1e6;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BurgerStage25_3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
