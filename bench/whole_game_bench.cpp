// The whole game in one process from a fresh store: the five restaurants in order through the level
// map and its popups, every stage played by the restaurant's scripted player. The resident memory
// is sampled after every stage; the curve goes to a CSV file, and the run prints its peak, its
// growth from the first level to the last, and its wall and game time.
//
//   bench_whole_game_bench [--log] [--curve FILE] [benchmark options]
//
// The game's log lines stay in its log; --log echoes them to standard error as well. The curve goes
// to FILE, "whole_game_memory.csv" by default, and only when the game is played: the benchmark
// library's flags work as in every bench (--benchmark_list_tests lists the one benchmark and plays
// nothing). The exit status is 1 when the peak is over its budget.
//
// Each restaurant's kitchen is bought on its upgrade screen with the coins earned so far, by the
// plan its own run in the tests follows (player::kRunKitchens): where the coins held fall short of
// the steps due, the shortfall is topped up, and the run prints how much and on which levels; the
// Sandwich buys only what its coins pay for. So the run also answers whether a player's earnings
// carry the kitchen through the whole game.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchLog.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/map/LevelSelect.h"
#include "game/restaurants/burger/Burger.h"
#include "game/restaurants/donut/Donut.h"
#include "game/restaurants/hotdog/Hotdog.h"
#include "game/restaurants/sandwich/Sandwich.h"
#include "game/restaurants/steak/Steak.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/game/restaurants/player/BurgerPlayer.h"
#include "tests/game/restaurants/player/Campaign.h"
#include "tests/game/restaurants/player/DonutPlayer.h"
#include "tests/game/restaurants/player/HotdogPlayer.h"
#include "tests/game/restaurants/player/KitchenPlans.h"
#include "tests/game/restaurants/player/SandwichPlayer.h"
#include "tests/game/restaurants/player/StageStart.h"
#include "tests/game/restaurants/player/SteakPlayer.h"
#include "tests/support/Probe.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Sample {
    int restaurant, level, stage;
    bool won;
    double gameSeconds, megabytes;
};

// Plays every stage of a restaurant, sampling after each; false when the player is stuck.
template <class Scene, class Player>
bool PlayRestaurant(headless::HeadlessGame& game, int restaurant, std::vector<Sample>& samples) {
    player::KitchenPlan plan = player::RunPlan(game, restaurant);
    player::Campaign<Scene> campaign(
        game, restaurant, [&game](bool dustbin) { return std::make_unique<Player>(game, dustbin); });
    // a continue offer is answered by its free video, as a player would (the Steak's 25-2 asks a
    // like from every customer and gets one more customer that way)
    campaign.watchVideos = true;
    const int stages = kRestaurantLevels[restaurant].count * 3;
    int won = 0;
    while (won < stages) {
        const size_t before = campaign.outcomes.size();
        const double start = game.elapsed();
        campaign.Play(static_cast<int>(before) + 1, 600, [&] { plan.Shop(LevelNumber); });
        if (campaign.outcomes.size() == before) {
            std::printf("restaurant %d: stuck after %d stages won; %s\n", restaurant, won,
                        plan.Summary().c_str());
            return false;
        }
        const player::StageOutcome& o = campaign.outcomes.back();
        won += o.won;
        if (!o.won) std::printf("restaurant %d: %d/%d lost\n", restaurant, o.level, o.stage);
        samples.push_back({restaurant, o.level, o.stage, o.won, game.elapsed() - start, ResidentMegabytes()});
    }
    // the last page closed: the map goes on to the next restaurant
    for (int i = 0; i < 20 && !testsupport::RunningLayer<LevelSelect>(); ++i) {
        game.tapSprite("alert_mystery_box_button.png");
        game.run(0.5);
        game.tapSprite("alert_close.png");
        game.run(0.5);
    }
    game.run(4);  // the gift box opens the next restaurant
    std::printf("restaurant %d: %d continue offers taken; %s (%d coins held)\n", restaurant,
                campaign.continues, plan.Summary().c_str(), TotalCoin);
    for (const player::KitchenPlan::TopUp& t : plan.toppedUpAt)
        std::printf("restaurant %d: topped up %d coins on level %d\n", restaurant, t.coins, t.level);
    return true;
}

std::string curveFile = "whole_game_memory.csv";
int status = 0;

void PlayWholeGame(benchmark::State& state) {
    testsupport::TempDir dir;
    headless::Options options;
    options.dataDir = dir.path();
    options.online = false;
    headless::HeadlessGame game(options);
    game.launch();
    game.run(1);
    testsupport::TakeTodaysBonus(game);
    engine::Director::getInstance()->replaceScene(LevelSelect::createScene());
    game.run(1);

    using Play = std::function<bool(std::vector<Sample>&)>;
    const Play plays[kRestaurantCount + 1] = {
        {},
        [&](std::vector<Sample>& s) { return PlayRestaurant<Burger, player::BurgerPlayer>(game, 1, s); },
        [&](std::vector<Sample>& s) { return PlayRestaurant<Steak, player::SteakPlayer>(game, 2, s); },
        [&](std::vector<Sample>& s) { return PlayRestaurant<Donut, player::DonutPlayer>(game, 3, s); },
        [&](std::vector<Sample>& s) { return PlayRestaurant<Hotdog, player::HotdogPlayer>(game, 4, s); },
        [&](std::vector<Sample>& s) { return PlayRestaurant<Sandwich, player::SandwichPlayer>(game, 5, s); },
    };

    std::vector<Sample> samples;
    const double startMegabytes = ResidentMegabytes();
    const auto wallStart = Clock::now();
    const double gameStart = game.elapsed();
    for (int r = 1; r <= kRestaurantCount; ++r) {
        const bool done = plays[r](samples);
        std::printf("restaurant %d: %s\n", r, done ? "every stage won" : "the player is stuck");
        if (!done) break;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();

    std::ofstream curve(curveFile);
    curve << "restaurant,level,stage,won,game_s,resident_mb\n";
    double peak = startMegabytes, firstLevel = 0, lastLevel = 0;
    int won = 0;
    for (const Sample& s : samples) {
        curve << s.restaurant << ',' << s.level << ',' << s.stage << ',' << s.won << ',' << s.gameSeconds
              << ',' << s.megabytes << '\n';
        peak = std::max(peak, s.megabytes);
        if (firstLevel == 0 && s.stage == 3) firstLevel = s.megabytes;
        if (s.stage == 3) lastLevel = s.megabytes;
        won += s.won;
    }
    std::printf("%d of %zu stages won, %.1f s wall, %.0f s game\n", won, samples.size(), wall,
                game.elapsed() - gameStart);
    std::printf(
        "resident memory: %.1f MB at the start, %.1f MB after the first level, %.1f MB after the "
        "last, peak %.1f MB (budget 150 MB); curve in %s\n",
        startMegabytes, firstLevel, lastLevel, peak, curveFile.c_str());
    state.counters["stages_won"] = won;
    state.counters["peak_mb"] = peak;
    if (peak > 150) status = 1;
}

// Takes --curve FILE (or --curve=FILE) out of the arguments before the benchmark library reads them;
// false when it has no file.
bool TakeCurveFlag(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--curve") == 0) {
            if (i + 1 == argc) return false;
            curveFile = argv[++i];
        } else if (std::strncmp(argv[i], "--curve=", 8) == 0) {
            curveFile = argv[i] + 8;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return !curveFile.empty();
}

void BM_WholeGame(benchmark::State& state) {
    for (auto _ : state)
        PlayWholeGame(state);
}
BENCHMARK(BM_WholeGame)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!TakeCurveFlag(argc, argv)) {
        std::fprintf(stderr, "bench_whole_game_bench: --curve needs a file name\n");
        return 1;
    }
    if (const int unknown = benchlog::runBenchmarks(argc, argv)) return unknown;
    return status;
}
