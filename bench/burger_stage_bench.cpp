// One whole Burger stage (level 25 stage 3: 35 customers and 12 more, 120 s) played by the quick
// player in the headless host, then replayed with the player's taps. The game's own update (actions,
// schedules, touch dispatch) is timed frame by frame; the player's looks at the scene dump are timed
// apart. The game's log lines go to the log as always, but not echoed to standard error: a
// terminal's write is not the game's. Each frame is also timed in this thread's CPU time, which a
// machine shared with other work inflates less (a frame preempted halfway counts only what it ran).
//
// Figures: busiest_frame_least_cpu_us, the busiest frame's update by its least CPU time over every
// replay, is the budget's figure (0.1 ms); busiest_frame_cpu_us is the single slowest frame seen,
// interrupts included; game_s_per_update_s the stage's speed (1,000x); played_* the player's own run,
// whose frames after a dump start with cold caches.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/SavedSettings.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/restaurants/burger/Burger.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/game/restaurants/player/BurgerPlayer.h"
#include "tests/game/restaurants/player/StageStart.h"
#include "tests/support/KitchenLevels.h"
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

headless::Options Offline(const testsupport::TempDir& dir) {
    headless::Options o;
    o.dataDir = dir.path();
    o.online = false;
    return o;
}

// The stage as the bench plays it: a fresh store with the kitchen of a player who has come this far,
// level 25 stage 3 opened from its level-start popup.
void OpenStage(headless::HeadlessGame& game) {
    game.launch();
    game.run(1);
    testsupport::BuyWholeKitchen(1);
    game.setInt("Burger_NoOfDecoration", 3);  // every topping tray, given by level 11
    game.setBool("isHintDone", true);
    game.setBool("isTomatoHintDone", true);
    player::StartFromLevelPage(game, 1, 25, 3);
}

struct FrameTimes {
    std::vector<double> wall, cpu;
    double busiestWall = 0, busiestCpu = 0, busiestUntapped = 0;
    void add(double dt, double cpuDt, bool tapped) {
        wall.push_back(dt);
        cpu.push_back(cpuDt);
        busiestWall = std::max(busiestWall, dt);
        busiestCpu = std::max(busiestCpu, cpuDt);
        if (!tapped) busiestUntapped = std::max(busiestUntapped, dt);
    }
    static double P99(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() * 99 / 100];
    }
};

// One frame of the game: the taps, then the update.
void TimedFrame(headless::HeadlessGame& game, const std::vector<player::Box>& taps, FrameTimes& times,
                double& updateSeconds) {
    const double cpu0 = ThreadCpuSeconds();
    const auto t0 = Clock::now();
    for (const player::Box& b : taps)
        game.tap(b.cx(), b.cy());
    game.step();
    const double dt = Seconds(Clock::now() - t0);
    updateSeconds += dt;
    times.add(dt, ThreadCpuSeconds() - cpu0, !taps.empty());
}

// Each iteration plays the stage from the same seed several times. First the player plays it, looking
// at the scene dump every sixth frame; its taps are kept with their frames. Then the same taps are
// given to new games at the same frames, with nothing between the frames: the game's update alone,
// not the player's dumps and their parsing, which leave the caches cold for the frame after them.
constexpr int kReplays = 5;

void BM_BurgerStage25_3(benchmark::State& state) {
    double gameSeconds = 0, playedUpdateSeconds = 0, replayedUpdateSeconds = 0, lookSeconds = 0;
    FrameTimes played, replayed;
    // The busiest frame by its least CPU time over all replays: the frame's own work, without the
    // interrupts and preemptions that a shared machine adds to whichever frame they hit.
    double busiestLeast = 0;
    std::vector<double> leastOfFrame;
    double playedGameSeconds = 0;
    bool allWon = true, sameStage = true;
    engine::Log::setEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::vector<player::Box>> tapsOfFrame;
        double playedGame = 0;
        int playedBurgers = 0;
        {
            testsupport::TempDir dir;
            headless::HeadlessGame game(Offline(dir));
            OpenStage(game);
            player::BurgerPlayer player(game, false);
            const double start = game.elapsed();
            while (!isLevelDone && !isLevelFail && game.elapsed() - start < 200) {
                std::vector<player::Box> taps;
                if (tapsOfFrame.size() % 6 == 0) {
                    const auto lookStart = Clock::now();
                    player.decide();
                    taps = player.planned();
                    lookSeconds += Seconds(Clock::now() - lookStart);
                }
                TimedFrame(game, taps, played, playedUpdateSeconds);
                tapsOfFrame.push_back(std::move(taps));
            }
            allWon = allWon && isLevelDone;
            playedGame = game.elapsed() - start;
            playedGameSeconds += playedGame;
            playedBurgers = Settings().getIntegerForKey("Burger_BurgerCount");
        }
        state.ResumeTiming();
        // the player plays the same stage every iteration: its frames are compared across all of them
        sameStage = sameStage && (leastOfFrame.empty() || leastOfFrame.size() == tapsOfFrame.size());
        leastOfFrame.resize(tapsOfFrame.size(), 1e9);
        for (int replay = 0; replay < kReplays; ++replay) {
            testsupport::TempDir dir;
            headless::HeadlessGame game(Offline(dir));
            OpenStage(game);
            const double start = game.elapsed();
            for (size_t f = 0; f < tapsOfFrame.size(); ++f) {
                TimedFrame(game, tapsOfFrame[f], replayed, replayedUpdateSeconds);
                leastOfFrame[f] = std::min(leastOfFrame[f], replayed.cpu.back());
            }
            allWon = allWon && isLevelDone;
            sameStage = sameStage && game.elapsed() - start == playedGame &&
                        Settings().getIntegerForKey("Burger_BurgerCount") == playedBurgers;
            gameSeconds += game.elapsed() - start;
        }
    }
    for (double least : leastOfFrame)
        busiestLeast = std::max(busiestLeast, least);
    engine::Log::setEchoToStderr(true);
    state.counters["won"] = allWon ? 1 : 0;
    // the replay played the very stage the player did: same length, same burgers served
    state.counters["replay_same_stage"] = sameStage ? 1 : 0;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations() * kReplays);
    state.counters["game_s_per_update_s"] = gameSeconds / replayedUpdateSeconds;
    state.counters["busiest_frame_us"] = replayed.busiestWall * 1e6;
    state.counters["busiest_frame_cpu_us"] = replayed.busiestCpu * 1e6;
    state.counters["busiest_frame_least_cpu_us"] = busiestLeast * 1e6;
    // a frame without taps: what the stage itself costs, without the touch dispatch
    state.counters["busiest_untapped_frame_us"] = replayed.busiestUntapped * 1e6;
    state.counters["p99_frame_us"] = FrameTimes::P99(replayed.wall) * 1e6;
    // the same frames while the player looked between them
    state.counters["played_busiest_frame_cpu_us"] = played.busiestCpu * 1e6;
    state.counters["played_p99_frame_us"] = FrameTimes::P99(played.wall) * 1e6;
    state.counters["played_game_s_per_wall_s_with_player"] =
        playedGameSeconds / (playedUpdateSeconds + lookSeconds);
}
BENCHMARK(BM_BurgerStage25_3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
