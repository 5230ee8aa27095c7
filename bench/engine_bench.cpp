// The engine's frame cost and the headless host's virtual-time speed.
//
//   bench_engine_bench [--log] [benchmark options]
//
// --log echoes the game's log (the demo scene's line a second, its stand-in pictures) to standard
// error.

#include <benchmark/benchmark.h>

#include "bench/BenchLog.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hosts/headless/HeadlessGame.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// One frame of a 2,000-node scene with 500 running actions (budget: 0.2 ms of update).
void BM_FrameOfBusyScene(benchmark::State& state) {
    testsupport::TempDir dir;
    headless::Options o;
    o.dataDir = dir.path();
    o.demo = true;
    headless::HeadlessGame game(o);
    game.launch();
    Scene* scene = Scene::create();
    Director::getInstance()->replaceScene(scene);
    game.step();
    for (int i = 0; i < 2000; ++i) {
        Node* n = Node::create();
        n->setPosition(Vec2(i % 1024, i % 768));
        scene->addChild(n, i % 7);
        if (i % 4 == 0)
            n->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(1, Vec2(10, 0)), MoveBy::create(1, Vec2(-10, 0)), nullptr)));
    }
    game.step();
    for (auto _ : state)
        Director::getInstance()->step(1.0f / 60);
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMicrosecond);

// Game seconds per wall second on the demo scene (budget: at least 10,000).
void BM_DemoVirtualTime(benchmark::State& state) {
    testsupport::TempDir dir;
    headless::Options o;
    o.dataDir = dir.path();
    o.demo = true;
    headless::HeadlessGame game(o);
    game.launch();
    double seconds = 0;
    for (auto _ : state) {
        game.run(10);
        seconds += 10;
    }
    state.counters["game_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoVirtualTime)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchlog::runBenchmarks(argc, argv);
}
