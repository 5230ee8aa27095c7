/*
 * Plays a headless game one timed frame at a time, recording each frame's input beside its wall
 * time, CPU time and kind, so that the same frames can be given to a new game. Everything goes
 * through frame(): it opens a record, runs the input, steps the game and sorts the frame by what
 * changed. While the input runs, current_ points at the open record, and tap() and keyBack() write
 * into it. Stages enter themselves in a shared registry as they are constructed; EnterStage()
 * prepares the game before a run, and PlayToTheEnd() drives one with a scripted player.
 */
#include "bench/frames/FrameRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/frames/Figures.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "hosts/headless/SceneDump.h"
#include "tests/game/restaurants/player/Campaign.h"
#include "tests/game/restaurants/player/DumpView.h"
#include "tests/game/restaurants/player/StageStart.h"
#include "tests/support/KitchenLevels.h"

namespace framebench {

namespace {

// The player looks as often as the campaign's does.
constexpr int kFramesPerLook = 6;

int64_t threadCpuNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Many timings of nothing, taken as frame() takes them.
std::vector<int64_t> emptyTimings() {
    std::vector<int64_t> timings(20000);
    for (int64_t& took : timings) {
        // The reads nest as they do in frame(), the CPU clock outside the wall clock, so the cost
        // found includes both wall reads.
        const int64_t cpuStart = threadCpuNanoseconds();
        const auto start = std::chrono::steady_clock::now();
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(end - start);
        took = threadCpuNanoseconds() - cpuStart;
    }
    return timings;
}

}  // namespace

// Measured on the first call and kept for the process: of 20,000 timings, ClockCost() picks the
// one at index 2,000 in ascending order.
int64_t clockCostNanoseconds() {
    static const int64_t cost = ClockCost(emptyTimings());
    return cost;
}

void FrameRun::frame(const std::function<void()>& input, bool builds) {
    engine::Director* director = game_.director();
    const engine::Scene* before = director->getRunningScene();
    const size_t madeBefore = director->getTextureCache()->madeCount();
    // The record must exist before the input runs, since taps are written through current_. An
    // input must not start another frame, which would leave current_ null for the rest of this
    // one.
    inputs_.push_back({{}, false, builds});
    current_ = &inputs_.back();
    const int64_t cpuStart = threadCpuNanoseconds();
    const auto start = std::chrono::steady_clock::now();
    const size_t index = inputs_.size() - 1;
    // Both hook calls fall between the clock reads, so a hook's own work counts in the frame's
    // times.
    if (around_) around_(index, true);
    if (input) input();
    game_.step();
    if (around_) around_(index, false);
    const int64_t took =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
            .count();
    // Held at zero: a frame read as 300 ns against a clock cost of 400 ns counts as 0, not -100.
    const int64_t cpu = std::max<int64_t>(0, threadCpuNanoseconds() - cpuStart - clockCostNanoseconds());
    current_ = nullptr;
    const bool changedScene = director->getRunningScene() != before;
    const bool made = director->getTextureCache()->madeCount() != madeBefore;
    // Building takes precedence: a frame that changes the scene and also makes a texture is not a
    // first show.
    times_.kinds.push_back(builds || changedScene ? FrameKind::Building
                           : made                 ? FrameKind::FirstShow
                                                  : FrameKind::Steady);
    times_.wall.push_back(took);
    times_.cpu.push_back(cpu);
    times_.gameSeconds += 1.0 / 60;
    times_.wallSeconds += static_cast<double>(took) * 1e-9;
}

void FrameRun::frames(int count) {
    for (int i = 0; i < count; ++i)
        frame();
}

void FrameRun::replay(const FrameInput& input) {
    frame(
        [&] {
            // The record does not keep the order between taps and the back key; a replay gives the
            // taps first.
            for (const engine::Vec2& at : input.taps)
                tap(at.x, at.y);
            if (input.back) keyBack();
        },
        input.builds);
}

void FrameRun::tap(float x, float y) {
    // Outside a frame the tap still reaches the game but is not recorded, so a replay would lack
    // it.
    if (current_) current_->taps.push_back({x, y});
    game_.tap(x, y);
}

void FrameRun::tapSprite(const std::string& picture, bool builds) {
    // The search is the bench's own work, not the game's: it stays out of the timed frame.
    auto nodes = headless::nodesShowing(game_.director()->getRunningScene(), picture);
    require(!nodes.empty(), picture.c_str());
    const engine::Rect box = headless::worldBox(nodes.front());
    // From the game's own size to the 1024 by 768 space of taps: at a width of 2048, a middle of
    // 1000 becomes 500.
    const float x = box.getMidX() * 1024 / game_.options().width;
    const float y = box.getMidY() * 768 / game_.options().height;
    frame([&] { tap(x, y); }, builds);
}

void FrameRun::keyBack() {
    if (current_) {
        current_->back = true;
        game_.keyBack();
        return;
    }
    // Unlike tap(), a back key outside a frame gets a frame of its own; the inner call finds
    // current_ set and ends there.
    frame([&] { keyBack(); });
}

bool FrameRun::showing(const std::string& picture) const {
    return !headless::nodesShowing(game_.director()->getRunningScene(), picture).empty();
}

void FrameRun::require(bool where, const char* what) const {
    if (where) return;
    std::fprintf(stderr, "frame bench: the stage has lost its way at %s\n", what);
    std::exit(1);
}

namespace {
std::vector<const FrameStage*>& registry() {
    // Built on first use, so stages constructed as globals in other source files can register in
    // whatever order they are initialised.
    static std::vector<const FrameStage*> all;
    return all;
}
}  // namespace

FrameStage::FrameStage(std::string name, std::function<void(headless::HeadlessGame&)> enter,
                       std::function<void(FrameRun&)> play, bool restaurant, double minSpeed)
    : name(std::move(name)),
      enter(std::move(enter)),
      play(std::move(play)),
      restaurant(restaurant),
      minSpeed(minSpeed) {
    // The address is kept and never removed, so a stage must stay in place for as long as the list
    // is read.
    registry().push_back(this);
}

const std::vector<const FrameStage*>& stages() {
    return registry();
}

void EnterStage(headless::HeadlessGame& game, int restaurant, int level, int stage) {
    game.run(1);
    testsupport::BuyWholeKitchen(restaurant);
    // the stations a restaurant's levels hand out as they go (a stage opened straight has not been
    // through them)
    struct Station {
        int restaurant;
        const char* key;
        int count;
    };
    constexpr Station kGranted[] = {
        {1, "Burger_NoOfDecoration", 3},   {2, "Steak_NoOfDecoration", 4},
        {3, "Donut_NoOfBowl", 3},          {4, "Hotdog_NoOfDecoration", 2},
        {5, "Sandwich_NoOfDecoration", 2}, {5, "Sandwich_IceCreamNoOfDecoration", 2},
    };
    // A restaurant may match several rows, as 5 does, or none.
    for (const Station& station : kGranted)
        if (station.restaurant == restaurant) game.setInt(station.key, station.count);
    // a player who has come this far has seen every tutorial
    for (const char* hint : {"isHintDone", "isTomatoHintDone", "isHintDone1", "isLimeHintDone", "isHintDone2",
                             "isCreamHintDone", "isHintDone3", "isMayonnaiseHintDone", "isFriesHintDone",
                             "isHintDone4", "isICHintDone", "isSauceHintDone"})
        game.setBool(hint, true);
    player::StartFromLevelPage(game, restaurant, level, stage);
}

bool DustbinStage(int restaurant, int level, int stage) {
    return player::DustbinStage(restaurant, level, stage);
}

void PlayToTheEnd(FrameRun& run, player::KitchenPlayer& player, double maxGameSeconds) {
    // A limit of 200 game seconds gives 12,000 frames.
    const int frames = static_cast<int>(maxGameSeconds * 60);
    for (int frame = 0; frame < frames && !isLevelDone && !isLevelFail; ++frame) {
        if (frame % kFramesPerLook) {
            run.frame();
            continue;
        }
        // Decided before the frame starts, on frames 0, 6, 12 and so on, so that only the planned
        // taps are timed.
        player.decide();
        run.frame([&] {
            for (const player::Box& b : player.planned())
                run.tap(b.cx(), b.cy());
        });
    }
    // A lost stage and one that ran out of frames both end the process here.
    run.require(isLevelDone, "the played stage's win");
}

}  // namespace framebench
